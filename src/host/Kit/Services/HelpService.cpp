#include "host/Kit/Services/HelpService.h"

#include "host/Kit/Services/MessageService.h"

#include "host/Common/Exception.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>

#include <boost/shared_ptr.hpp>

// Resources of a static library are registered by hand, and only from
// outside any namespace.
static void InitialiseHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace HostKit {

HelpService::HelpService(boost::shared_ptr<MessageService> messages) : messages(std::move(messages))
{
    InitialiseHelpResources();
}

HelpService::~HelpService()
{
    delete window.data();
}

QString HelpService::ResourceFor(const QString& topic)
{
    // Topics are relative paths inside the help folder; a cleaned path that
    // climbs out of it names no page.
    const QString clean = QDir::cleanPath(topic);
    if (clean.isEmpty() || clean.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(clean))
        return QString();
    return QLatin1String(":/help/") + clean;
}

void HelpService::ShowHelpTopic(const std::wstring& topic)
{
    const QString topicText = QString::fromStdWString(topic);
    const QString resource = ResourceFor(topicText);
    if (resource.isEmpty() || !QFile::exists(resource)) {
        throw Common::Exception(
            QCoreApplication::translate("HelpService", "There is no help page for \"%1\".")
                .arg(topicText)
                .toStdWString());
    }
    messages->LogEvent(QLatin1String("help: ") + topicText);
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setObjectName(QStringLiteral("helpWindow"));
        window->resize(560, 480);
        window->setOpenExternalLinks(true);
    }
    FollowModalDialog();
    window->setSource(QUrl(QLatin1String("qrc") + resource));
    window->setWindowTitle(window->documentTitle());
    window->show();
    window->raise();
    window->activateWindow();
}

// A modal dialog blocks every window but its own children: help asked for
// from inside one becomes a window of that dialog, and moves on to the
// next modal dialog down (or to the top level) when that one finishes.
void HelpService::FollowModalDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == window || window->parentWidget() == modal)
        return;
    const bool shown = window->isVisible();
    const QRect geometry = window->geometry();
    window->setParent(modal, Qt::Window);
    window->setGeometry(geometry);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        QObject::connect(dialog, &QDialog::finished, window, [this] { FollowModalDialog(); });
    if (shown)
        window->show();
}

QTextBrowser* HelpService::GetWindow() const
{
    return window.data();
}

} // namespace HostKit
