#pragma once

#include "host/Persistence/PersistenceExport.h"

#include <boost/container/flat_map.hpp>
#include <boost/shared_ptr.hpp>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Common {
class ILogContext;
class URI;
} // namespace Common

namespace Persistence {

class IFileStore;

// The process-wide registry of stores by their URI. It starts with the
// reference history store registered for "zentrova.history://".
class PERSISTENCE_EXPORT Resolver
{
public:
    static Resolver& Instance();

    // Throws Common::Exception when no store is registered for `uri`.
    boost::shared_ptr<IFileStore> Resolve(const Common::URI& uri, Common::ILogContext& log,
                                          unsigned int flags);

    // The store registered for `uri`, without telling the call observer.
    // Throws like Resolve.
    boost::shared_ptr<IFileStore> Find(const Common::URI& uri) const;

    // Told the operation ("Resolve" or "GetDirectoryNode"), URI and flags of
    // every call that asks the library for a store, before it is looked up:
    // for hosts that trace or check what their plug-ins ask. It may throw to
    // refuse the call. Empty by default; an empty one removes it.
    using CallObserver =
        std::function<void(const char* operation, const Common::URI& uri, unsigned int flags)>;
    void SetCallObserver(CallObserver observer);
    void ObserveCall(const char* operation, const Common::URI& uri, unsigned int flags) const;

    // Registering again under the same URI replaces the earlier store.
    void Register(const Common::URI& uri, boost::shared_ptr<IFileStore> store);
    void Unregister(const Common::URI& uri);

    // The store registered for `uri` for the length of one call, without
    // taking a share of it: a store replaced or removed while any loan lasts
    // is kept until the last one ends, so a store cannot die inside its own
    // call. Throws like Find.
    class PERSISTENCE_EXPORT Loan
    {
    public:
        Loan(Resolver& resolver, const Common::URI& uri);
        ~Loan();
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

        IFileStore* operator->() const { return store; }

    private:
        Resolver& resolver;
        IFileStore* store;
    };

private:
    // Every record, menu update and state operation looks a store up: keys
    // of another length are passed over without reading their text, and the
    // few stores lie side by side.
    struct ShorterFirst
    {
        bool operator()(const std::string& one, const std::string& other) const
        {
            if (one.size() != other.size())
                return one.size() < other.size();
            return std::memcmp(one.data(), other.data(), one.size()) < 0;
        }
    };

    Resolver();
    const boost::shared_ptr<IFileStore>& Registered(const Common::URI& uri) const;
    // Keeps a store that leaves the registry while a loan lasts.
    void Retire(boost::shared_ptr<IFileStore> store);

    boost::container::flat_map<std::string, boost::shared_ptr<IFileStore>, ShorterFirst> stores;
    CallObserver observer;
    unsigned loans = 0;
    std::vector<boost::shared_ptr<IFileStore>> retired;
};

} // namespace Persistence
