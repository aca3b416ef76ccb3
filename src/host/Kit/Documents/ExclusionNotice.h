#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/sigslot/sigslot.h"

#include <boost/shared_ptr.hpp>

#include <QPointer>

#include <string>

class QStatusBar;

namespace Common {
class URI;
}

namespace OtdPluginInterfaces {
class IObjectTypeDispatcherPlugin;
}

namespace Oru {
class ILocationService;
}

namespace HostKit {

// Says in the status bar why a document just opened or saved does not
// appear among the recent documents: it lies in the excluded folder.
class HOST_KIT_EXPORT ExclusionNotice : public sigslot::has_slots<sigslot::single_threaded>
{
public:
    ExclusionNotice(OtdPluginInterfaces::IObjectTypeDispatcherPlugin& dispatcher,
                    boost::shared_ptr<Oru::ILocationService> locations, QStatusBar* statusBar);
    ~ExclusionNotice() override;

private:
    void OnDocument(const Common::URI& uri, const std::wstring& name, bool flag);

    boost::shared_ptr<Oru::ILocationService> locations;
    QPointer<QStatusBar> statusBar;
};

} // namespace HostKit
