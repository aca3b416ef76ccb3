#pragma once

#include "host/Persistence/PersistenceExport.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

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

    // Registering again under the same URI replaces the earlier store.
    void Register(const Common::URI& uri, boost::shared_ptr<IFileStore> store);
    void Unregister(const Common::URI& uri);

private:
    Resolver();
    std::map<std::string, boost::shared_ptr<IFileStore>> stores;
};

} // namespace Persistence
