/*
 * The constructor connects to the dispatcher's signal, and from then on each announcement runs
 * OnDocumentOpened. That method decodes the path, drops documents below the excluded location and
 * passes the others to the history settings.
 */
#include "ContractRecorder.h"

#include "host/Application/IApplication.h"
#include "host/Application/ILocationService.h"
#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <boost/pointer_cast.hpp>

ContractRecorder::ContractRecorder(Oru::IApplication& host,
                                   OtdPluginInterfaces::IObjectTypeDispatcherPlugin& dispatcher)
    : host(host)
{
    // The has_slots base disconnects this receiver when it is destroyed. `host` is kept by
    // reference and must outlive it.
    dispatcher.DocumentOpened.connect(this, &ContractRecorder::OnDocumentOpened);
}

ContractRecorder::~ContractRecorder() = default;

void ContractRecorder::OnDocumentOpened(const Common::URI& uri, const std::wstring& name, bool flag)
{
    static const Common::URI historyUri(Persistence::HistoryStoreUri, true);
    try {
        // Decoded inside the try, so a Common::Exception raised here ends this announcement
        // without reaching the dispatcher.
        const Common::Path document = Common::PathFromURI(uri);
        const Common::Path excluded(host.GetLocationService()->GetLocation(L"", true),
                                    std::wstring());
        // Tested before the store lookup, so an excluded document costs no resolving.
        if (document.IsSubPathOf(excluded))
            return;
        Common::NullLogContext log;
        const auto settings = boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
            Persistence::Resolver::Instance().Resolve(historyUri, log, 0x70));
        // The pointer is empty if the resolved store does not offer the settings interface; the
        // document is then not recorded.
        if (settings)
            settings->RecordOpened(uri, name, flag);
    } catch (const Common::Exception&) {
        // Only the cost of being ready for a failure is measured.
    }
}
