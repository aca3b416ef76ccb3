/*
 * Builds the services around the history module, ties them to the host's window and dispatcher,
 * and takes them down in a fixed order. The constructor makes the parts that need no window; Start
 * adds the dispatcher, the module, the saved state and the menu's targets. Open needs the
 * dispatcher and so works only between Start and Stop. Stop drops the session's window and the
 * registered plug-ins before it unloads the module. Start needs a dispatcher and a window that are
 * not null.
 */
#include "host/Kit/Session/HistorySession.h"

#include "host/Kit/Documents/DocumentDispatcher.h"
#include "host/Kit/Documents/ExclusionNotice.h"
#include "host/Kit/Menu/RecentDocumentsMenu.h"
#include "host/Kit/Preferences/PreferencesPages.h"
#include "host/Kit/Preferences/PreferencesService.h"
#include "host/Kit/Services/HelpService.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Services/MainWindowHandle.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Services/PluginManager.h"
#include "host/Kit/Session/FailureGuard.h"
#include "host/Kit/Session/HistoryModule.h"
#include "host/Kit/Session/Translations.h"
#include "host/Kit/State/SessionState.h"
#include "host/Kit/State/StateFile.h"

#include "framework/IPlugin.h"
#include "host/Application/PreferencesManager.h"

#include <boost/make_shared.hpp>

#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextBrowser>

namespace HostKit {

namespace {

// The plug-ins are created in this order and destroyed in the reverse one.
const std::vector<std::wstring> ModulePluginNames = {L"RecentorPlugin",
                                                     L"RecentorPluginPreferences"};

// The kit's, the module's and the host's translations ship beside the module.
QString ModuleFolder(const QString& modulePath)
{
    const QString path = modulePath.isEmpty() ? HistoryModule::FindModule() : modulePath;
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

} // namespace

std::unique_ptr<Translations> HistorySession::LoadTranslations(const SessionOptions& options)
{
    return std::make_unique<Translations>(ModuleFolder(options.modulePath), options.hostCatalogues);
}

// Members are built in the order the header declares them, and later ones use earlier ones: the
// guard takes services of the application, and the state and the menu take the guard. The
// parameter has been moved from, so the rest reads the options member.
HistorySession::HistorySession(SessionOptions sessionOptions)
    : options(std::move(sessionOptions)), translations(LoadTranslations(options)),
      application(std::make_unique<HostApplication>(options.logMessages, options.excludedLocation)),
      guard(std::make_unique<FailureGuard>(application->Messages(), application->Reporter())),
      module(std::make_unique<HistoryModule>()),
      state(std::make_unique<SessionState>(options.stateFile.isEmpty() ? StateFile::DefaultPath()
                                                                       : options.stateFile,
                                           *module, *guard, application->Messages())),
      menu(std::make_unique<RecentDocumentsMenu>(*application, *guard))
{
}

HistorySession::~HistorySession()
{
    Stop();
}

void HistorySession::Start(boost::shared_ptr<DocumentDispatcher> documents,
                           std::unique_ptr<QMainWindow> mainWindow)
{
    dispatcher = std::move(documents);
    window = std::move(mainWindow);
    application->MainWindow()->SetWidget(window.get());
    // The module's plug-in finds the dispatcher while it is created: so the
    // dispatcher comes first, then the module, then the state.
    application->Plugins()->Register(dispatcher);
    LoadModule();
    exclusionNotice = std::make_unique<ExclusionNotice>(
        *dispatcher, application->GetLocationService(), window->statusBar());
    state->Start();
    menu->FindTargets();
}

void HistorySession::LoadModule()
{
    const QString problem = module->Load(options.modulePath, *application, ModulePluginNames);
    if (!problem.isEmpty()) {
        // After a failure no module plug-in is registered and no defaults are set, but Start
        // carries on with the window and the dispatcher.
        application->Messages()->ShowError(problem);
        return;
    }
    // The module ships its preferences files beside itself.
    application->Preferences()->SetDefaults(boost::make_shared<HostServices::PreferencesManager>(
        QFileInfo(module->GetPath()).absolutePath()));
    for (const auto& plugin : module->GetPlugins()) {
        // The registry now shares ownership of the plug-in, which Stop has to take back before the
        // module is unloaded.
        application->Plugins()->Register(plugin);
        application->Preferences()->GetPages().AddPlugin(plugin);
    }
    application->Messages()->LogEvent(QLatin1String("module loaded: ") + module->GetPath());
}

bool HistorySession::Open(const QString& path)
{
    // A failure the guard catches has already been reported when false comes back; only a success
    // is logged.
    if (!guard->Run([&] { dispatcher->OpenPath(path); }))
        return false;
    application->Messages()->LogEvent(QLatin1String("opened: ") + path);
    return true;
}

void HistorySession::SaveState()
{
    state->Save();
}

void HistorySession::Stop()
{
    if (stopped)
        return;
    // Set before the work begins, so a second call, such as the destructor's after an explicit
    // Stop, returns at once.
    stopped = true;
    // The last save needs living plug-ins, so it comes before anything is taken down.
    state->Stop();
    // The window owns dialogs built by the module: they go while its code is
    // still loaded. Before Start each step finds nothing to do.
    if (QTextBrowser* help = application->Help()->GetWindow())
        help->close();
    // It was given the window's status bar and the dispatcher, so it goes before both.
    exclusionNotice.reset();
    window.reset();
    // A shared pointer left in the registry would delete its plug-in after the unload, running a
    // destructor whose code is gone.
    for (const auto& plugin : module->GetPlugins())
        application->Plugins()->Unregister(plugin);
    application->Preferences()->GetPages().Clear();
    module->Unload();
    // The dispatcher was registered before the plug-ins and leaves after them, so they can still
    // find it while they are destroyed.
    application->Plugins()->Unregister(dispatcher);
    dispatcher.reset();
}

HostApplication& HistorySession::Application() const
{
    return *application;
}

const FailureGuard& HistorySession::Guard() const
{
    return *guard;
}

RecentDocumentsMenu& HistorySession::Menu() const
{
    return *menu;
}

const SessionState& HistorySession::State() const
{
    return *state;
}

const HistoryModule& HistorySession::Module() const
{
    return *module;
}

// Null before Start and after Stop.
QMainWindow* HistorySession::Window() const
{
    return window.get();
}

} // namespace HostKit
