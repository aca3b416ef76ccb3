// Opens the "History Properties" dialog through the module's properties
// action, over a history holding a few documents, and writes a picture of
// it. tools/screenshot-dialog.sh runs it under Xvfb.

#include "fakes/FakeApplication.h"
#include "fakes/FakeMessageService.h"

#include "framework/IActionState.h"
#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"
#include "host/Common/URI.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <boost/make_shared.hpp>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

#include <dlfcn.h>

#include <cstdio>
#include <memory>

namespace {

using InitializeFunction = void (*)(Oru::IApplication*);
using CreatePluginFunction = Oru::IPlugin* (*)(const wchar_t*);

// Fills the store before the dialog is opened, so the picture shows a maximum of 6 and a history
// with something to clear.
void RegisterHistory()
{
    auto store = boost::make_shared<Persistence::HistoryStore>();
    store->SetMaxHistoryItems(6);
    for (const wchar_t* path :
         {L"file:///home/user/Documents/notes.txt", L"file:///home/user/Documents/report.odt"})
        store->RecordOpened(Common::URI(path, true), L"", false);
    Persistence::Resolver::Instance().Register(Common::URI(L"zentrova.history://", true), store);
}

// Xvfb runs no window manager, so the window has no title bar of its own;
// the picture gets a plain caption carrying the dialog's own window title.
QImage WithCaption(const QPixmap& window, const QString& title)
{
    const QFontMetrics metrics(QApplication::font());
    const int captionHeight = metrics.height() + 12;
    // Leaves a frame one pixel wide on the sides and at the bottom; the top line is part of the
    // caption height. With a font height of 18 the caption takes 30, so a window of 400 by 300
    // gives a picture of 402 by 331.
    QImage picture(window.width() + 2, window.height() + captionHeight + 1, QImage::Format_RGB32);
    picture.fill(QColor(0x60, 0x60, 0x60));
    QPainter painter(&picture);
    painter.fillRect(1, 1, window.width(), captionHeight - 1, QColor(0x3a, 0x5f, 0x8f));
    painter.setPen(Qt::white);
    QFont bold = QApplication::font();
    bold.setBold(true);
    painter.setFont(bold);
    // The text starts at 9, one pixel of frame and eight of margin, and is 16 narrower than the
    // window to leave the same margin on the right.
    painter.drawText(QRect(9, 1, window.width() - 16, captionHeight - 1),
                     Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.drawPixmap(1, captionHeight, window);
    return picture;
}

// Lets the window system map and paint the dialog.
void Settle(int milliseconds)
{
    // Runs for the full time even when no events are waiting, since the window system answers at
    // its own pace. The 20 limits a single round of processing to that many milliseconds.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: " << argv[0] << " OUTPUT.png\n";
        return 2;
    }
    // RTLD_NOW resolves the module's functions while loading, so a missing one is reported here
    // and not in the middle of the run.
    void* module = dlopen(RECENTOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        QTextStream(stderr) << "cannot load the module: " << dlerror() << '\n';
        return 1;
    }
    TestFakes::FakeApplication host;
    // The module gets its host before a plug-in is created from it. The host is declared outside
    // the block below and so outlives the plug-in.
    reinterpret_cast<InitializeFunction>(dlsym(module, "Initialize"))(&host);
    RegisterHistory();

    // Stays a failure until the picture has been written.
    int status = 1;
    {
        // The block ends the lives of the plug-in and the window before the module is unloaded;
        // their destructors may need its code.
        QWidget mainWindow;
        host.Messages().mainWidget = &mainWindow;
        std::unique_ptr<Oru::IPlugin> history(reinterpret_cast<CreatePluginFunction>(
            dlsym(module, "CreatePlugin"))(L"RecentorPlugin"));
        dynamic_cast<Oru::IActionTarget&>(*history).HandleAction(
            L"HistoryNodeProperties", false, boost::shared_ptr<Oru::IActionState>(), false);
        // The action returns with the dialog still open, so it can be looked up among the main
        // window's children.
        const auto dialogs = mainWindow.findChildren<QDialog*>();
        if (dialogs.size() == 1) {
            QDialog* dialog = dialogs.front();
            dialog->move(0, 0);
            Settle(1500);
            // Takes the pixels from the screen, which is why the dialog was moved to the corner
            // and given time to paint.
            const QPixmap window = dialog->screen()->grabWindow(dialog->winId());
            if (!window.isNull() &&
                WithCaption(window, dialog->windowTitle()).save(QString::fromLocal8Bit(argv[1])))
                status = 0;
            else
                QTextStream(stderr) << "cannot write " << argv[1] << '\n';
            // Finishes the dialog, so that the deferred deletions delivered below can remove it
            // while the plug-in still exists.
            dialog->reject();
        } else {
            QTextStream(stderr) << "the properties action opened " << dialogs.size()
                                << " dialogs\n";
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Has to come before dlclose, while the module's code is still loaded.
    Persistence::Resolver::Instance().Register(Common::URI(L"zentrova.history://", true),
                                               boost::make_shared<Persistence::HistoryStore>());
    dlclose(module);
    return status;
}
