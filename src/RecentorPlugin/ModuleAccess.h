#pragma once

#include <boost/shared_ptr.hpp>

namespace Common {
class URI;
}
namespace Oru {
class IApplication;
}
namespace OtdPluginInterfaces {
class IObjectTypeDispatcherPlugin;
}
namespace Persistence {
class IRecentorSettings;
}

namespace Recentor {

// The host application handed to Initialize; throws Common::OruException
// "Plugin not initialized" while there is none.
Oru::IApplication* GetApplication();
void SetApplication(Oru::IApplication* application);

// Empty when the host has no dispatcher; a framework failure of the lookup
// is reported to the host's exception reporter and also gives an empty one.
boost::shared_ptr<OtdPluginInterfaces::IObjectTypeDispatcherPlugin> GetDispatcherPlugin();

// Whether the dispatcher was compiled against the same sigslot.h as the
// module; connecting to one built with another would corrupt memory
// silently, so a difference is reported to the host's exception reporter.
bool SharesSignalHeader(const OtdPluginInterfaces::IObjectTypeDispatcherPlugin& dispatcher);

// The history store's address, "zentrova.history://".
const Common::URI& HistoryStoreUri();

// What the persistence library is told when the module resolves a store or
// one of its entries, and when it asks for a store's root node.
constexpr unsigned int ResolveFlags = 0x70;
constexpr unsigned int RootNodeFlags = 0x71;

// Empty when the history store offers no settings; a failure to resolve the
// store reaches the caller.
boost::shared_ptr<Persistence::IRecentorSettings> GetHistorySettings();

} // namespace Recentor
