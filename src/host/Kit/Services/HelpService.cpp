#include "host/Kit/Services/HelpService.h"

#include "host/Kit/Services/MessageService.h"

#include "host/Common/Exception.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include <boost/shared_ptr.hpp>

#include <algorithm>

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

QString HelpService::ResourceFor(const QString& topic, const QLocale& locale)
{
    // Topics are relative paths inside the help folder; a cleaned path that
    // climbs out of it names no page.
    const QString clean = QDir::cleanPath(topic);
    if (clean.isEmpty() || clean.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(clean))
        return QString();
    // "de_DE", then "de", then the English pages at the top.
    const QString name = locale.name();
    for (const QString& language : {name, name.section(QLatin1Char('_'), 0, 0)}) {
        QString translated = QLatin1String(":/help/") + language + QLatin1Char('/') + clean;
        if (!language.isEmpty() && QFile::exists(translated))
            return translated;
    }
    const QString english = QLatin1String(":/help/") + clean;
    return QFile::exists(english) ? english : QString();
}

QTextBrowser* HelpService::CreateWindow() const
{
    auto* browser = new QTextBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose, false);
    browser->setObjectName(QStringLiteral("helpWindow"));
    browser->resize(560, 480);
    browser->setOpenExternalLinks(true);
    // A help window is read and put away: the keys that close a document
    // close it too. Each key once: two shortcuts on one key would both stay
    // silent.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& more :
         {QKeySequence(QStringLiteral("Ctrl+W")), QKeySequence(Qt::Key_Escape)}) {
        if (!keys.contains(more))
            keys << more;
    }
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, browser);
        QObject::connect(shortcut, &QShortcut::activated, browser, &QWidget::close);
    }
    return browser;
}

void HelpService::PlaceOver(const QWidget* asking)
{
    if (!asking)
        return;
    const QWidget* over = asking->window();
    // A hidden window may not know its frame yet; it gets one like the
    // asking window's.
    const QSize frame = over->frameGeometry().size() - over->size();
    QRect placed(QPoint(), window->size() + frame);
    placed.moveCenter(over->frameGeometry().center());
    const QScreen* screen = over->screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        placed.moveRight(std::min(placed.right(), available.right()));
        placed.moveBottom(std::min(placed.bottom(), available.bottom()));
        placed.moveLeft(std::max(placed.left(), available.left()));
        placed.moveTop(std::max(placed.top(), available.top()));
    }
    window->move(placed.topLeft());
}

void HelpService::ShowHelpTopic(const std::wstring& topic)
{
    const QString topicText = QString::fromStdWString(topic);
    const QString resource = ResourceFor(topicText);
    if (resource.isEmpty()) {
        throw Common::Exception(
            QCoreApplication::translate("HelpService", "There is no help page for \"%1\".")
                .arg(topicText)
                .toStdWString());
    }
    messages->LogEvent(QLatin1String("help: ") + topicText);
    // Asked for before the help window itself becomes the active one.
    const QWidget* asking = QApplication::activeWindow();
    if (!window)
        window = CreateWindow();
    FollowModalDialog();
    if (!window->isVisible() && asking != window)
        PlaceOver(asking);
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
