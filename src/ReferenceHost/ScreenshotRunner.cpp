/*
 * Drives the main window through timed steps that end in a picture file. Start shows the window
 * and schedules one of two open steps; that step brings up the menu or the dialog and schedules
 * its finish step, which grabs the pixels and hands them to Write. Each path ends by queueing a
 * quit, so the application's event loop must run after Start, and GetExitCode is meaningful once
 * that loop has ended.
 */
#include "ScreenshotRunner.h"

#include "MainWindow.h"
#include "host/Kit/Services/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace ReferenceHost {

namespace {

const QLatin1String FileMenuName("file-menu");
const QLatin1String HistoryPropertiesName("history-properties");
const QLatin1String DialogName("RecentorPluginPreferencesDialog");

// Platforms without a screen to grab (offscreen) give a null or gray picture.
bool IsBlank(const QPixmap& shot)
{
    // One pixel with unequal red, green and blue is enough to count as a real grab. A genuine
    // picture without any colour also counts as blank, and the callers then draw it again from the
    // widgets.
    return shot.isNull() || shot.toImage().allGray();
}

// Xvfb runs no window manager, so a window has no title bar of its own;
// the picture gets a plain caption carrying the window's title.
QImage WithCaption(const QPixmap& window, const QString& title)
{
    const QFontMetrics metrics(QApplication::font());
    // With a font height of 17 the caption takes 29 rows. A 400 x 300 window then gives a 402 x
    // 330 picture: the window fills columns 1 to 400 and rows 29 to 328, which leaves a one-pixel
    // gray frame around everything.
    const int captionHeight = metrics.height() + 12;
    QImage picture(window.width() + 2, window.height() + captionHeight + 1, QImage::Format_RGB32);
    picture.fill(QColor(0x60, 0x60, 0x60));
    QPainter painter(&picture);
    painter.fillRect(1, 1, window.width(), captionHeight - 1, QColor(0x3a, 0x5f, 0x8f));
    painter.setPen(Qt::white);
    QFont bold = QApplication::font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(9, 1, window.width() - 16, captionHeight - 1),
                     Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.drawPixmap(1, captionHeight, window);
    return picture;
}

} // namespace

bool ScreenshotRunner::ViewFromName(const QString& name, View& view)
{
    // An empty name selects the File menu, so that view is the default. For an unknown name `view`
    // is left untouched.
    if (name.isEmpty() || name == FileMenuName) {
        view = View::FileMenu;
        return true;
    }
    if (name == HistoryPropertiesName) {
        view = View::HistoryProperties;
        return true;
    }
    return false;
}

ScreenshotRunner::ScreenshotRunner(MainWindow& window,
                                   boost::shared_ptr<HostKit::MessageService> messages,
                                   QString file, View view)
    : window(window), messages(std::move(messages)), file(std::move(file)), view(view)
{
}

ScreenshotRunner::~ScreenshotRunner() = default;

int ScreenshotRunner::GetExitCode() const
{
    return exitCode;
}

void ScreenshotRunner::Start()
{
    window.show();
    QTimer::singleShot(300, this,
                       view == View::FileMenu ? &ScreenshotRunner::OpenFileMenu
                                              : &ScreenshotRunner::OpenHistoryProperties);
}

void ScreenshotRunner::OpenFileMenu()
{
    window.raise();
    window.activateWindow();
    QMenu* menu = window.FileMenu();
    // popup() returns at once, unlike exec(), so the steps below can still be scheduled. The
    // action's rectangle is relative to the menu bar, hence the bar's own position is added before
    // mapping to the screen.
    menu->popup(
        window.mapToGlobal(window.menuBar()->actionGeometry(menu->menuAction()).bottomLeft() +
                           window.menuBar()->pos()));
    // Highlight the first entry the way hovering it would: its path in the
    // status bar and as its tool tip.
    for (QAction* action : window.RecentActions()) {
        if (action->isVisible()) {
            menu->setActiveAction(action);
            action->showStatusText(&window);
            // Fires well before the grab at 700 ms, so the tip is already showing when
            // FinishFileMenu runs.
            QTimer::singleShot(200, this, [menu, action] {
                const QRect entry = menu->actionGeometry(action);
                QToolTip::showText(menu->mapToGlobal(entry.center() + QPoint(40, 4)),
                                   action->toolTip(), menu);
            });
            break;
        }
    }
    QTimer::singleShot(700, this, &ScreenshotRunner::FinishFileMenu);
}

void ScreenshotRunner::FinishFileMenu()
{
    QMenu* menu = window.FileMenu();
    QPixmap shot;
    // The menu and the tool tip are windows of their own, so the whole screen is grabbed and then
    // cropped to the main window's frame.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(0).copy(window.frameGeometry());
    if (IsBlank(shot)) {
        // Drawn by the window itself, with the menu over it.
        shot = window.grab();
        // The menu's position is in screen coordinates and must be mapped into the window. The
        // painter ends with this block, before the picture is read below. The tool tip is not part
        // of this fallback.
        QPainter painter(&shot);
        painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    }
    Write(shot.toImage());
    menu->hide();
}

void ScreenshotRunner::OpenHistoryProperties()
{
    // Opened the way the user does, through the menu's action, which the
    // menu's refresh has enabled.
    Q_EMIT window.FileMenu()->aboutToShow();
    window.HistoryPropertiesAction()->trigger();
    // Found by object name among the window's children, which requires trigger() to have returned
    // with the dialog still open.
    auto* dialog = window.findChild<QDialog*>(DialogName);
    if (!dialog) {
        messages->ShowError(tr("The History Properties dialog did not open."));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    dialog->move(window.geometry().topLeft());
    QTimer::singleShot(1000, this, &ScreenshotRunner::FinishHistoryProperties);
}

void ScreenshotRunner::FinishHistoryProperties()
{
    // Looked up again instead of kept from the previous step, because the dialog may have gone
    // during the wait. The exit code then stays 1.
    auto* dialog = window.findChild<QDialog*>(DialogName);
    if (!dialog) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    QPixmap shot;
    if (QScreen* screen = dialog->screen())
        shot = screen->grabWindow(dialog->winId());
    if (IsBlank(shot))
        shot = dialog->grab();
    Write(WithCaption(shot, dialog->windowTitle()));
    // Write has only queued the quit, so the dialog is still dismissed, as if cancelled, before
    // the loop ends.
    dialog->reject();
}

void ScreenshotRunner::Write(const QImage& picture)
{
    // The image format follows from the file name's suffix; a suffix Qt cannot write makes save()
    // fail.
    if (picture.save(file)) {
        exitCode = 0;
        messages->LogEvent(QLatin1String("screenshot: ") + file);
    } else {
        messages->ShowError(
            tr("The screenshot could not be written to %1.").arg(QDir::toNativeSeparators(file)));
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace ReferenceHost
