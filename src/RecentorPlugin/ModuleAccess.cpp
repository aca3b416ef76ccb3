#include "ModuleAccess.h"

#include "ErrorReports.h"
#include "Identifiers.h"

#include "framework/IPlugin.h"
#include "host/Application/IApplication.h"
#include "host/Application/IPluginManager.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/OruException.h"
#include "host/Common/URI.h"
#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <string>

namespace Recentor {

namespace {

// Never owned: the host keeps its application alive for as long as the
// module is loaded.
Oru::IApplication* hostApplication = nullptr;

// The source name the module's own framework exceptions carry; the build
// machine's paths are none of the host's business.
const char* const SourceName = "RecentorPlugin";

} // namespace

Oru::IApplication* GetApplication()
{
    if (!hostApplication)
        throw Common::OruException(SourceName, __LINE__, L"Plugin not initialized");
    return hostApplication;
}

void SetApplication(Oru::IApplication* application)
{
    hostApplication = application;
}

boost::shared_ptr<OtdPluginInterfaces::IObjectTypeDispatcherPlugin> GetDispatcherPlugin()
{
    boost::shared_ptr<OtdPluginInterfaces::IObjectTypeDispatcherPlugin> dispatcher;
    try {
        dispatcher = boost::dynamic_pointer_cast<OtdPluginInterfaces::IObjectTypeDispatcherPlugin>(
            GetApplication()->GetPluginManager()->GetPlugin(DispatcherPluginId, true));
    } catch (const Common::OruException& exception) {
        // Without an application this throws again, so an uninitialised
        // module refuses to build a plug-in instead of building a deaf one.
        ReportFrameworkException(exception);
    }
    return dispatcher;
}

bool SharesSignalHeader(const OtdPluginInterfaces::IObjectTypeDispatcherPlugin& dispatcher)
{
    const int version = dispatcher.GetSignalHeaderVersion();
    if (version == SIGSLOT_VERSION)
        return true;
    ReportFrameworkException(Common::OruException(
        SourceName, __LINE__,
        L"The document dispatcher was built with version " + std::to_wstring(version) +
            L" of sigslot.h and this module with version " + std::to_wstring(SIGSLOT_VERSION) +
            L". Opened and saved documents are not added to the history."));
    return false;
}

// Built once: every recording, menu refresh and state operation needs it,
// and normalising the text anew each time was a good part of their cost.
// The store itself is still looked up at every use.
const Common::URI& HistoryStoreUri()
{
    static const Common::URI uri(HistoryUri, true);
    return uri;
}

boost::shared_ptr<Persistence::IRecentorSettings> GetHistorySettings()
{
    Common::NullLogContext log;
    return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
        Persistence::Resolver::Instance().Resolve(HistoryStoreUri(), log, ResolveFlags));
}

} // namespace Recentor
