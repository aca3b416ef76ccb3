#include "ViewerDispatcher.h"

#include "host/Common/Exception.h"
#include "host/Kit/Documents/DocumentFile.h"

#include <QObject>
#include <QPlainTextEdit>

ViewerDispatcher::ViewerDispatcher(QPlainTextEdit* view) : view(view) {}

void ViewerDispatcher::OpenPath(const QString& requested)
{
    if (!view)
        throw Common::Exception(
            QObject::tr("There is no window to show documents in.").toStdWString());
    const QString path = CanonicalPath(requested);
    // Never blocks on a FIFO or a device, and reads at most 32 MiB; a failure
    // throws, the kit shows it and removes the entry of a deleted document.
    view->setPlainText(HostKit::DocumentFile::Read(path, qint64{32} << 20).Text());
    view->window()->setWindowTitle(path);
    AnnounceOpened(path);
}
