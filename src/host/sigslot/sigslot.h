#pragma once

// Type-safe signals and slots between plain C++ objects, with the interface
// of the classic single-header sigslot library: a receiver derives from
// has_slots, a signal connects member functions of receivers, and either
// side's destruction disconnects the other.
//
// Signals and receivers often live in different shared libraries built with
// hidden visibility, so every type-dependent step is done by template code
// instantiated where connect() is called and reached through a plain function
// pointer or a virtual call; nothing relies on RTTI or on template statics
// being unique across libraries.

// The version of this header. The receiving side of a connection runs code
// of its own copy of the header against the signal's memory, so a signal and
// its receivers must be compiled with the same version: raise it with every
// change to the layout or the virtual functions of the classes below.
#define SIGSLOT_VERSION 1

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

// Qt defines `emit` as an empty macro, which would erase the member of that
// name wherever a Qt header comes first. Keep the name intact in here; code
// that includes Qt calls signals through operator() instead.
#pragma push_macro("emit")
#undef emit

namespace sigslot {

// Everything runs on one thread: locking costs nothing.
class single_threaded
{
public:
    void lock() {}
    void unlock() {}
};

template <class mt_policy> class lock_block
{
public:
    explicit lock_block(mt_policy* policy) : policy_(policy) { policy_->lock(); }
    ~lock_block() { policy_->unlock(); }
    lock_block(const lock_block&) = delete;
    lock_block& operator=(const lock_block&) = delete;

private:
    mt_policy* policy_;
};

template <class mt_policy> class has_slots;

// What a receiver needs of a signal without knowing its argument types.
template <class mt_policy> class signal_base : public mt_policy
{
public:
    using has_slots_type = has_slots<mt_policy>;

    virtual ~signal_base() = default;
    signal_base& operator=(const signal_base&) = delete;

    // Drops every connection to `receiver` without calling back into it.
    virtual void slot_disconnect(has_slots_type* receiver) = 0;
    // Gives `copy` the same connections as `original`.
    virtual void slot_duplicate(const has_slots_type* original, has_slots_type* copy) = 0;

protected:
    signal_base() = default;
    signal_base(const signal_base&) : mt_policy() {}
};

// Base of every receiver: remembers the signals connected to it so that its
// destruction can remove it from all of them.
template <class mt_policy = single_threaded> class has_slots : public mt_policy
{
public:
    using signal_base_type = signal_base<mt_policy>;

    has_slots() = default;

    // A copy of a receiver is connected wherever the original is.
    has_slots(const has_slots& other) : mt_policy()
    {
        lock_block<mt_policy> lock(this);
        const std::vector<signal_base_type*> senders = other.senders_;
        for (signal_base_type* sender : senders)
            sender->slot_duplicate(&other, this);
    }

    // Assigning would have to decide which side's connections win; nothing
    // needs it, so it is not offered.
    has_slots& operator=(const has_slots&) = delete;

    virtual ~has_slots() { disconnect_all(); }

    void signal_connect(signal_base_type* sender)
    {
        lock_block<mt_policy> lock(this);
        if (std::find(senders_.begin(), senders_.end(), sender) == senders_.end())
            senders_.push_back(sender);
    }

    void signal_disconnect(signal_base_type* sender)
    {
        lock_block<mt_policy> lock(this);
        senders_.erase(std::remove(senders_.begin(), senders_.end(), sender), senders_.end());
    }

    void disconnect_all()
    {
        lock_block<mt_policy> lock(this);
        // Taken out first: a sender does not call back, but the set must be
        // empty before any of them could.
        std::vector<signal_base_type*> senders;
        senders.swap(senders_);
        for (signal_base_type* sender : senders)
            sender->slot_disconnect(this);
    }

    std::size_t sender_count() const { return senders_.size(); }

private:
    std::vector<signal_base_type*> senders_;
};

namespace detail {

// Room for any pointer to member function of a single- or multiple-
// inheritance class (two words in the Itanium ABI).
struct member_storage
{
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
};

template <class Member> member_storage store_member(Member member)
{
    static_assert(sizeof(Member) <= sizeof(member_storage), "member pointer too large");
    member_storage storage{};
    std::memcpy(storage.bytes, &member, sizeof(Member));
    return storage;
}

template <class Member> Member load_member(const member_storage& storage)
{
    Member member;
    std::memcpy(&member, storage.bytes, sizeof(Member));
    return member;
}

} // namespace detail

template <class A1, class A2, class A3, class mt_policy = single_threaded>
class signal3 : public signal_base<mt_policy>
{
public:
    using has_slots_type = has_slots<mt_policy>;

    signal3() = default;

    // The copy reaches the same receivers, and they learn of it.
    signal3(const signal3& other) : signal_base<mt_policy>(other)
    {
        lock_block<mt_policy> lock(this);
        for (const connection& c : other.connections_) {
            if (c.receiver == nullptr)
                continue;
            connections_.push_back(c);
            c.receiver->signal_connect(this);
        }
    }

    signal3& operator=(const signal3&) = delete;

    ~signal3() override
    {
        disconnect_all();
        // An emission of this signal is still on the stack (a slot destroyed
        // the signal's owner): tell it to leave without touching us.
        if (innermost_ != nullptr)
            innermost_->destroyed = true;
    }

    template <class Receiver> void connect(Receiver* receiver, void (Receiver::*member)(A1, A2, A3))
    {
        lock_block<mt_policy> lock(this);
        has_slots_type* base = receiver;
        connections_.push_back({base, &invoke<Receiver>, detail::store_member(member)});
        base->signal_connect(this);
    }

    void disconnect(has_slots_type* receiver)
    {
        if (receiver == nullptr)
            return;
        lock_block<mt_policy> lock(this);
        if (drop(receiver))
            receiver->signal_disconnect(this);
    }

    void disconnect_all()
    {
        lock_block<mt_policy> lock(this);
        for (connection& c : connections_) {
            if (c.receiver != nullptr)
                c.receiver->signal_disconnect(this);
            c.receiver = nullptr;
        }
        if (innermost_ == nullptr)
            connections_.clear();
        else
            hasTombstones_ = true;
    }

    // The analyzer cannot see that `innermost_` keeps the frame's address
    // only while the frame lives: the frame unlinks itself on the way out,
    // and when it does not, the signal itself is gone.
    // NOLINTBEGIN(clang-analyzer-core.StackAddressEscape)
    void emit(A1 a1, A2 a2, A3 a3)
    {
        if (connections_.empty())
            return;
        this->lock();
        emission frame{innermost_, this};
        innermost_ = &frame;
        // Receivers connected by a slot land past `count` and wait for the
        // next emission; indices stay valid because nothing is erased while
        // an emission runs.
        const std::size_t count = connections_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Read before the call: a slot that connects may move the vector.
            const connection& c = connections_[i];
            if (c.receiver == nullptr)
                continue;
            c.call(c.receiver, c.member, a1, a2, a3);
            if (frame.destroyed)
                return;
        }
    }
    // NOLINTEND(clang-analyzer-core.StackAddressEscape)

    void operator()(A1 a1, A2 a2, A3 a3) { emit(a1, a2, a3); }

    std::size_t connection_count() const
    {
        return static_cast<std::size_t>(
            std::count_if(connections_.begin(), connections_.end(),
                          [](const connection& c) { return c.receiver != nullptr; }));
    }

    bool connected(const has_slots_type* receiver) const
    {
        return receiver != nullptr &&
               std::any_of(connections_.begin(), connections_.end(),
                           [receiver](const connection& c) { return c.receiver == receiver; });
    }

    void slot_disconnect(has_slots_type* receiver) override
    {
        lock_block<mt_policy> lock(this);
        drop(receiver);
    }

    void slot_duplicate(const has_slots_type* original, has_slots_type* copy) override
    {
        lock_block<mt_policy> lock(this);
        const std::size_t count = connections_.size();
        for (std::size_t i = 0; i < count; ++i) {
            connection c = connections_[i];
            if (c.receiver != original)
                continue;
            c.receiver = copy;
            connections_.push_back(c);
            copy->signal_connect(this);
        }
    }

private:
    using invoker = void (*)(has_slots_type*, detail::member_storage, A1, A2, A3);

    // A null receiver marks a connection dropped during an emission; it is
    // skipped, and erased once the outermost emission has finished.
    struct connection
    {
        has_slots_type* receiver;
        invoker call;
        detail::member_storage member;
    };

    // One per running emit() of this signal, linked from the innermost out,
    // so that a destroyed signal can stop every level of a nested emission.
    struct emission
    {
        emission* outer;
        signal3* signal;
        bool destroyed = false;

        emission(emission* outerEmission, signal3* owner) : outer(outerEmission), signal(owner) {}
        emission(const emission&) = delete;
        emission& operator=(const emission&) = delete;

        // Also runs when a slot throws.
        ~emission()
        {
            if (destroyed) {
                if (outer != nullptr)
                    outer->destroyed = true;
                return;
            }
            signal->innermost_ = outer;
            if (outer == nullptr && signal->hasTombstones_)
                signal->compact();
            signal->unlock();
        }
    };

    // Instantiated where connect() is called, so the receiver's type never
    // has to be recovered at run time.
    template <class Receiver>
    static void invoke(has_slots_type* receiver, detail::member_storage storage, A1 a1, A2 a2,
                       A3 a3)
    {
        using member_type = void (Receiver::*)(A1, A2, A3);
        const auto member = detail::load_member<member_type>(storage);
        (static_cast<Receiver*>(receiver)->*member)(a1, a2, a3);
    }

    bool drop(has_slots_type* receiver)
    {
        if (receiver == nullptr)
            return false;
        bool found = false;
        for (connection& c : connections_) {
            if (c.receiver == receiver) {
                c.receiver = nullptr;
                found = true;
            }
        }
        if (found) {
            if (innermost_ == nullptr)
                compact();
            else
                hasTombstones_ = true;
        }
        return found;
    }

    void compact()
    {
        connections_.erase(
            std::remove_if(connections_.begin(), connections_.end(),
                           [](const connection& c) { return c.receiver == nullptr; }),
            connections_.end());
        hasTombstones_ = false;
    }

    std::vector<connection> connections_;
    emission* innermost_ = nullptr;
    bool hasTombstones_ = false;
};

} // namespace sigslot

#pragma pop_macro("emit")
