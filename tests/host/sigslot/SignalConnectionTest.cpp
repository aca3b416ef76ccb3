/*
 * Checks the bookkeeping between signals and receivers outside the harder reentrant cases: who is
 * called, in which order, and what each side still knows after a disconnect, a copy or a
 * destruction. A signal reports its connections through connection_count and a receiver its
 * signals through sender_count, and the tests read both because a link dropped on one side only
 * would leave a dangling pointer on the other. Probes append their id to a shared log, so a single
 * comparison covers both the set of calls and their order.
 */
#include "Probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using sigslot_test::CallLog;
using sigslot_test::Probe;
using sigslot_test::Signal;

namespace {

// The log is declared before the probes that point to it, so it is destroyed after them. Signals
// are locals of the test bodies and therefore go before these probes do.
class SignalConnection : public ::testing::Test
{
protected:
    CallLog log;
    Probe first{0, &log};
    Probe second{1, &log};
};

TEST_F(SignalConnection, emitAndCallOperatorDeliverTheArguments)
{
    Signal signal;
    signal.connect(&first, &Probe::OnSignal);

    signal.emit(42, "opened", true);
    EXPECT_EQ(first.lastNumber, 42);
    EXPECT_EQ(first.lastText, "opened");
    EXPECT_TRUE(first.lastFlag);

    signal(-1, "saved", false);
    EXPECT_EQ(first.lastNumber, -1);
    EXPECT_EQ(first.lastText, "saved");
    EXPECT_FALSE(first.lastFlag);
}

TEST_F(SignalConnection, callsEachReceiverOnceInConnectionOrder)
{
    Signal signal;
    // Connected against the order of the ids, so the expected log {1, 0} can only come from
    // connection order.
    signal.connect(&second, &Probe::OnSignal);
    signal.connect(&first, &Probe::OnSignal);

    signal(1, "", false);

    EXPECT_EQ(log, (CallLog{1, 0}));
    EXPECT_EQ(signal.connection_count(), 2U);
}

TEST_F(SignalConnection, disconnectDropsOnlyThatReceiver)
{
    Signal signal;
    signal.connect(&first, &Probe::OnSignal);
    signal.connect(&second, &Probe::OnSignal);

    signal.disconnect(&first);
    signal(1, "", false);

    EXPECT_EQ(log, (CallLog{1}));
    EXPECT_FALSE(signal.connected(&first));
    EXPECT_EQ(first.sender_count(), 0U);
    EXPECT_EQ(second.sender_count(), 1U);
}

TEST_F(SignalConnection, disconnectingAStrangerChangesNothing)
{
    Signal signal;
    Signal other;
    signal.connect(&first, &Probe::OnSignal);
    other.connect(&second, &Probe::OnSignal);

    // The probe is connected elsewhere, so this must not erase its link to the other signal; a
    // null receiver is ignored likewise.
    signal.disconnect(&second);
    signal.disconnect(nullptr);

    EXPECT_EQ(signal.connection_count(), 1U);
    EXPECT_EQ(second.sender_count(), 1U);
    EXPECT_TRUE(other.connected(&second));
}

TEST_F(SignalConnection, destroyedReceiverIsNoLongerCalled)
{
    Signal signal;
    signal.connect(&first, &Probe::OnSignal);
    {
        // Leaving the scope destroys the probe without an explicit disconnect, so its destructor
        // has to remove the connection.
        Probe transient(9, &log);
        signal.connect(&transient, &Probe::OnSignal);
        EXPECT_EQ(signal.connection_count(), 2U);
    }

    signal(1, "", false);

    EXPECT_EQ(signal.connection_count(), 1U);
    EXPECT_EQ(log, (CallLog{0}));
}

TEST_F(SignalConnection, destroyedSignalLeavesReceiverWithoutSenders)
{
    // Held by pointer so that the signal can be destroyed while its receiver lives on.
    auto signal = std::make_unique<Signal>();
    Signal survivor;
    signal->connect(&first, &Probe::OnSignal);
    survivor.connect(&first, &Probe::OnSignal);

    signal.reset();

    EXPECT_EQ(first.sender_count(), 1U);
    survivor(1, "", false);
    EXPECT_EQ(log, (CallLog{0}));
    // Destroying `first` later must not reach back into the destroyed signal.
}

TEST_F(SignalConnection, connectingTwiceCallsTwiceAndOneDisconnectDropsBoth)
{
    Signal signal;
    signal.connect(&first, &Probe::OnSignal);
    signal.connect(&first, &Probe::OnSignal);
    // Senders are counted per signal and not per connection: two connections to one signal make
    // one sender.
    EXPECT_EQ(first.sender_count(), 1U);

    signal(1, "", false);
    EXPECT_EQ(log, (CallLog{0, 0}));

    // Keeping one connection while the receiver forgets the signal would let
    // the signal call a destroyed receiver later.
    signal.disconnect(&first);
    EXPECT_EQ(signal.connection_count(), 0U);
    EXPECT_EQ(first.sender_count(), 0U);
}

TEST(SignalArguments, referenceArgumentsReachTheSlotUncopied)
{
    struct AddressProbe : sigslot::has_slots<>
    {
        const std::string* seen = nullptr;
        void OnSignal(int, const std::string& text, bool) { seen = &text; }
    };
    AddressProbe probe;
    Signal signal;
    signal.connect(&probe, &AddressProbe::OnSignal);

    const std::string text = "a long enough text to live on the heap";
    signal(0, text, false);

    // Comparing addresses catches a copy made anywhere along the way, which comparing text would
    // miss.
    EXPECT_EQ(probe.seen, &text);
}

// Shaped like a plug-in: the receiver base is the last of several, with
// virtual functions in front of it, so a wrong pointer adjustment shows.
class PluginLikeBase
{
public:
    virtual ~PluginLikeBase() = default;
    virtual int Kind() const { return 1; }
    // A known value next to the receiver's data: a slot run with a misadjusted object pointer
    // could overwrite it.
    long padding = 0x5a5a;
};

class OtherBase
{
public:
    virtual ~OtherBase() = default;
    int other = 3;
};

class PluginLikeReceiver : public PluginLikeBase, public OtherBase, public sigslot::has_slots<>
{
public:
    virtual void OnSignal(int number, const std::string&, bool) { received = number; }
    int received = 0;
};

class DerivedReceiver : public PluginLikeReceiver
{
public:
    // Multiplies by ten so that the result tells which override ran: an argument of 4 gives 40
    // here and 4 in the base.
    void OnSignal(int number, const std::string&, bool) override { received = number * 10; }
};

TEST(SignalReceiverShape, memberIsCalledOnTheWholeObjectThroughItsVirtualOverride)
{
    DerivedReceiver receiver;
    Signal signal;
    // The template argument names the base, so the connection is made with the base's member and
    // the override is reached through virtual dispatch alone.
    signal.connect<PluginLikeReceiver>(&receiver, &PluginLikeReceiver::OnSignal);

    signal(4, "", false);

    EXPECT_EQ(receiver.received, 40);
    EXPECT_EQ(receiver.padding, 0x5a5a);
    EXPECT_EQ(receiver.other, 3);
}

// Gives the copying tests a suite name of their own while sharing the log and probes.
class SignalCopy : public SignalConnection
{
};

TEST_F(SignalCopy, copiedReceiverIsConnectedWhereTheOriginalIs)
{
    Signal signal;
    auto original = std::make_unique<Probe>(5, &log);
    signal.connect(original.get(), &Probe::OnSignal);

    // The copy takes over the id and log pointer as well as the connection, so the signal now
    // holds two receivers with id 5.
    Probe copy(*original);
    EXPECT_EQ(copy.sender_count(), 1U);
    EXPECT_EQ(signal.connection_count(), 2U);

    original.reset();
    signal(3, "", false);

    // With the original gone, the argument can have arrived only through the copy's own
    // connection.
    EXPECT_EQ(copy.lastNumber, 3);
    EXPECT_EQ(signal.connection_count(), 1U);
}

TEST_F(SignalCopy, copiedReceiverIsConnectedWhateverItsPlaceAmongTheReceivers)
{
    Signal signal;
    signal.connect(&first, &Probe::OnSignal);
    // Connected second, so copying must find the original's entry beyond the head of the list.
    auto original = std::make_unique<Probe>(5, &log);
    signal.connect(original.get(), &Probe::OnSignal);

    Probe copy(*original);
    EXPECT_EQ(signal.connection_count(), 3U);
    signal(4, "", false);
    EXPECT_EQ(copy.lastNumber, 4);
}

TEST_F(SignalCopy, signalCopiedDuringItsEmissionLeavesOutOnlyTheDroppedReceiver)
{
    Signal signal;
    Probe third{2, &log};
    signal.connect(&first, &Probe::OnSignal);
    signal.connect(&second, &Probe::OnSignal);
    signal.connect(&third, &Probe::OnSignal);
    // Declared outside the action so that the copied signal survives the emission and can be
    // inspected afterwards.
    std::unique_ptr<Signal> copy;
    first.RunOnNextCall([&] {
        // The disconnect happens while the emission is still running, so the copy is taken before
        // that emission has ended. It must hold the first and third receivers, two in all, without
        // reviving the second.
        signal.disconnect(&second);
        copy = std::make_unique<Signal>(signal);
    });
    signal(1, "", false);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->connection_count(), 2U);
    EXPECT_TRUE(copy->connected(&first));
    EXPECT_TRUE(copy->connected(&third));
}

TEST_F(SignalCopy, copiedSignalReachesTheSameReceiversAndBothForgetADestroyedOne)
{
    Signal original;
    auto transient = std::make_unique<Probe>(7, &log);
    original.connect(&first, &Probe::OnSignal);
    original.connect(transient.get(), &Probe::OnSignal);

    Signal copy(original);
    // Copying a signal also registers the copy with each receiver, which is how the destroyed
    // probe below can leave both signals.
    EXPECT_EQ(first.sender_count(), 2U);
    copy(1, "", false);
    EXPECT_EQ(log, (CallLog{0, 7}));

    transient.reset();
    EXPECT_EQ(original.connection_count(), 1U);
    EXPECT_EQ(copy.connection_count(), 1U);
}

} // namespace
