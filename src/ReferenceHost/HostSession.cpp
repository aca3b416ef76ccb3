/*
 * Joins the editor window, the tab-based dispatcher and the File menu controller to the kit's
 * session, and runs them in one of three modes: screenshot, load and quit, or interactive. The
 * constructor wires the parts, `Start` hands the window to the kit and opens the documents, and
 * `Shutdown` releases the parts in a fixed order. The destructor calls `Shutdown` too, so calling
 * it earlier is optional.
 */
#include "HostSession.h"

#include "FileMenuController.h"
#include "MainWindow.h"
#include "ScreenshotRunner.h"
#include "TextDocumentDispatcher.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Session/HistorySession.h"
#include "host/Kit/Session/Translations.h"

#include <boost/make_shared.hpp>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStatusBar>
#include <QTimer>

namespace ReferenceHost {

namespace {

HostKit::SessionOptions KitOptions(const HostOptions& options)
{
    HostKit::SessionOptions kit;
    kit.stateFile = options.stateFile;
    kit.modulePath = options.modulePath;
    kit.excludedLocation = options.excludedLocation;
    kit.hostCatalogues = QStringList{QStringLiteral("recentor-host")};
    kit.logMessages = options.logMessages;
    return kit;
}

} // namespace

std::unique_ptr<HostKit::Translations> HostSession::LoadTranslations(const QString& modulePath)
{
    // Only the module path is filled in, which lets this static method run before any session
    // exists.
    HostOptions only;
    only.modulePath = modulePath;
    return HostKit::HistorySession::LoadTranslations(KitOptions(only));
}

// The initialisers follow the declaration order: `options` takes over the argument first, and
// `kit` then reads the member, as `hostOptions` has been moved from.
HostSession::HostSession(HostOptions hostOptions)
    : options(std::move(hostOptions)),
      kit(std::make_unique<HostKit::HistorySession>(KitOptions(options))),
      windowUntilStarted(std::make_unique<MainWindow>()), window(windowUntilStarted.get()),
      dispatcher(boost::make_shared<TextDocumentDispatcher>(window->Tabs())),
      menus(std::make_unique<FileMenuController>(*window, kit->Application(), kit->Guard(),
                                                 kit->Menu(), dispatcher, [this] { SaveState(); }))
{
    // Qt adds the display name to the title of every window that does not
    // end with it already: in the user's language, so no title mixes two.
    QGuiApplication::setApplicationDisplayName(MainWindow::ApplicationName());
    dispatcher->SetPrompts(
        [this](const QString& question) {
            // Any answer other than Yes counts as a refusal.
            return kit->Application().Messages()->ShowMessage(
                       question.toStdWString(), HostKit::MessageService::StyleQuestion,
                       HostKit::MessageService::OptionYesNo, {}, {}, {},
                       true) == HostKit::MessageService::AnswerYes;
        },
        [this](const QString& note) {
            window->statusBar()->showMessage(note);
            kit->Application().Messages()->LogEvent(note);
        });
}

HostSession::~HostSession()
{
    Shutdown();
}

void HostSession::Start()
{
    // Ownership of the window moves to the kit here; the raw `window` pointer goes on serving this
    // class.
    kit->Start(dispatcher, std::move(windowUntilStarted));
    menus->Connect();
    for (const QString& path : options.documents)
        kit->Open(path);
    // A screenshot request takes precedence over `quitAfterLoad`.
    if (!options.screenshotFile.isEmpty()) {
        screenshot = std::make_unique<ScreenshotRunner>(
            *window, kit->Application().Messages(), options.screenshotFile, options.screenshotView);
        screenshot->Start();
    } else if (options.quitAfterLoad) {
        // Calling `quit` before the event loop runs would have no effect, so it is queued for the
        // loop's first pass.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    } else {
        window->show();
    }
}

void HostSession::SaveState()
{
    kit->SaveState();
}

void HostSession::Shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    // The exit code is copied while the runner still exists; `GetExitCode` falls back on this
    // copy.
    if (screenshot)
        exitCode = screenshot->GetExitCode();
    screenshot.reset();
    // The controller refers to the window, so it goes first. `windowUntilStarted` still owns
    // something only if `Start` never ran.
    menus.reset();
    windowUntilStarted.reset();
    window = nullptr;
    // `kit` is stopped but not destroyed, so `GetApplication` and `GetState` still have an object
    // to refer to, while `GetWindow` now returns null.
    kit->Stop();
    dispatcher.reset();
}

int HostSession::GetExitCode() const
{
    return screenshot ? screenshot->GetExitCode() : exitCode;
}

MainWindow* HostSession::GetWindow() const
{
    return window;
}

const boost::shared_ptr<TextDocumentDispatcher>& HostSession::GetDispatcher() const
{
    return dispatcher;
}

HostKit::HostApplication& HostSession::GetApplication() const
{
    return kit->Application();
}

const HostKit::SessionState& HostSession::GetState() const
{
    return kit->State();
}

} // namespace ReferenceHost
