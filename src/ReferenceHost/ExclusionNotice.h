#pragma once

#include "host/sigslot/sigslot.h"

#include <boost/shared_ptr.hpp>

#include <QPointer>

#include <string>

class QStatusBar;

namespace Common {
class URI;
}

namespace Oru {
class ILocationService;
}

namespace ReferenceHost {

class TextDocumentDispatcher;

// Says in the status bar why a document just opened or saved does not
// appear among the recent documents: it lies in the excluded folder.
class ExclusionNotice : public sigslot::has_slots<sigslot::single_threaded>
{
public:
    ExclusionNotice(TextDocumentDispatcher& dispatcher,
                    boost::shared_ptr<Oru::ILocationService> locations, QStatusBar* statusBar);
    ~ExclusionNotice() override;

private:
    void OnDocument(const Common::URI& uri, const std::wstring& name, bool flag);

    boost::shared_ptr<Oru::ILocationService> locations;
    QPointer<QStatusBar> statusBar;
};

} // namespace ReferenceHost
