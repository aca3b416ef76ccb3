#include "ViewerDispatcher.h"

#include "host/Common/Exception.h"

#include <QFile>
#include <QObject>
#include <QPlainTextEdit>

ViewerDispatcher::ViewerDispatcher(QPlainTextEdit* view) : view(view) {}

void ViewerDispatcher::OpenPath(const QString& requested)
{
    const QString path = CanonicalPath(requested);
    QFile file(path);
    // The kit shows the message, and removes the entry of a deleted document.
    if (!view || !file.open(QIODevice::ReadOnly))
        throw Common::Exception(
            QObject::tr("Cannot open %1: %2").arg(path, file.errorString()).toStdWString());
    view->setPlainText(QString::fromUtf8(file.readAll()));
    view->window()->setWindowTitle(path);
    AnnounceOpened(path);
}
