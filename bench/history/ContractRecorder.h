#pragma once

#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"
#include "host/sigslot/sigslot.h"

#include <string>

namespace Common {
class URI;
}

namespace Oru {
class IApplication;
}

// The least a receiver of the dispatcher's announcements does when it keeps
// to the host's interfaces: the document's path decoded, the excluded
// location asked for as a wide string, the history settings found and cast
// at every announcement, the record handed on, a failure caught.
class ContractRecorder : public sigslot::has_slots<sigslot::single_threaded>
{
public:
    ContractRecorder(Oru::IApplication& host,
                     OtdPluginInterfaces::IObjectTypeDispatcherPlugin& dispatcher);
    ~ContractRecorder() override;

private:
    void OnDocumentOpened(const Common::URI& uri, const std::wstring& name, bool flag);

    Oru::IApplication& host;
};
