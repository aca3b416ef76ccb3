/*
 * Listens to a dispatcher's opened and saved signals and shows a status bar message when the
 * document lies inside the excluded folder. Both signals lead to OnDocument, which asks the
 * location service for that folder on each call and keeps no copy. Documents elsewhere leave the
 * status bar as it is.
 */
#include "host/Kit/Documents/ExclusionNotice.h"

#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"

#include "host/Application/ILocationService.h"
#include "host/Common/Exception.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"

#include <QCoreApplication>
#include <QDir>
#include <QStatusBar>

namespace HostKit {

ExclusionNotice::ExclusionNotice(OtdPluginInterfaces::IObjectTypeDispatcherPlugin& dispatcher,
                                 boost::shared_ptr<Oru::ILocationService> locations,
                                 QStatusBar* statusBar)
    : locations(std::move(locations)), statusBar(statusBar)
{
    // The has_slots base drops both connections on destruction, so the dispatcher may outlive this
    // object.
    dispatcher.DocumentOpened.connect(this, &ExclusionNotice::OnDocument);
    dispatcher.DocumentSaved.connect(this, &ExclusionNotice::OnDocument);
}

ExclusionNotice::~ExclusionNotice() = default;

void ExclusionNotice::OnDocument(const Common::URI& uri, const std::wstring& /*name*/,
                                 bool /*flag*/)
{
    // The QPointer turns null once the status bar is destroyed, which may happen before this
    // object goes.
    if (!statusBar)
        return;
    try {
        const std::wstring excluded = locations->GetLocation(std::wstring(), true);
        if (!Common::PathFromURI(uri).IsSubPathOf(Common::Path(excluded, std::wstring())))
            return;
        statusBar->showMessage(
            QCoreApplication::translate("ExclusionNotice",
                                        "Not added to recent documents: inside the excluded "
                                        "folder %1")
                .arg(QDir::toNativeSeparators(QString::fromStdWString(excluded))));
    } catch (const Common::Exception&) {
        // A notice only: a document the dispatcher announced but that has no
        // local path is not the status bar's business.
    }
}

} // namespace HostKit
