#include "HostSession.h"

#include "FileMenuController.h"
#include "MainWindow.h"
#include "ScreenshotRunner.h"
#include "TextDocumentDispatcher.h"
#include "host/Kit/Documents/ExclusionNotice.h"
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

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QTimer>

namespace ReferenceHost {

namespace {

const std::vector<std::wstring> ModulePluginNames = {L"RecentorPlugin",
                                                     L"RecentorPluginPreferences"};

// The host's and the module's translations ship beside the module.
QString ModuleFolder(const QString& modulePath)
{
    const QString path = modulePath.isEmpty() ? HostKit::HistoryModule::FindModule() : modulePath;
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

} // namespace

std::unique_ptr<HostKit::Translations> HostSession::LoadTranslations(const QString& modulePath)
{
    return std::make_unique<HostKit::Translations>(ModuleFolder(modulePath),
                                                   QStringList{QStringLiteral("recentor-host")});
}

HostSession::HostSession(HostOptions hostOptions)
    : options(std::move(hostOptions)), translations(LoadTranslations(options.modulePath)),
      application(std::make_unique<HostKit::HostApplication>(options.logMessages,
                                                             options.excludedLocation)),
      guard(std::make_unique<HostKit::FailureGuard>(application->Messages(),
                                                    application->Reporter())),
      window(std::make_unique<MainWindow>()),
      dispatcher(boost::make_shared<TextDocumentDispatcher>(window->Tabs())),
      module(std::make_unique<HostKit::HistoryModule>()),
      state(std::make_unique<HostKit::SessionState>(
          options.stateFile.isEmpty() ? HostKit::StateFile::DefaultPath() : options.stateFile,
          *module, *guard, application->Messages())),
      menus(std::make_unique<FileMenuController>(*window, *application, *guard, dispatcher,
                                                 [this] { SaveState(); }))
{
    // Qt adds the display name to the title of every window that does not
    // end with it already: in the user's language, so no title mixes two.
    QGuiApplication::setApplicationDisplayName(MainWindow::ApplicationName());
    application->MainWindow()->SetWidget(window.get());
    application->Plugins()->Register(dispatcher);
}

HostSession::~HostSession()
{
    Shutdown();
}

void HostSession::Start()
{
    // The module's plug-in finds the dispatcher while it is created: so the
    // dispatcher comes first, then the module, then the state.
    LoadModule();
    exclusionNotice = std::make_unique<HostKit::ExclusionNotice>(
        *dispatcher, application->GetLocationService(), window->statusBar());
    state->Start();
    menus->Connect();
    for (const QString& path : options.documents)
        menus->OpenDocument(path);
    if (!options.screenshotFile.isEmpty()) {
        screenshot = std::make_unique<ScreenshotRunner>(
            *window, application->Messages(), options.screenshotFile, options.screenshotView);
        screenshot->Start();
    } else if (options.quitAfterLoad) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    } else {
        window->show();
    }
}

void HostSession::LoadModule()
{
    const QString problem = module->Load(options.modulePath, *application, ModulePluginNames);
    if (!problem.isEmpty()) {
        application->Messages()->ShowError(problem);
        return;
    }
    // The module ships its preferences files beside itself.
    application->Preferences()->SetDefaults(boost::make_shared<HostServices::PreferencesManager>(
        QFileInfo(module->GetPath()).absolutePath()));
    for (const auto& plugin : module->GetPlugins()) {
        application->Plugins()->Register(plugin);
        application->Preferences()->GetPages().AddPlugin(plugin);
    }
    application->Messages()->LogEvent(QLatin1String("module loaded: ") + module->GetPath());
}

void HostSession::SaveState()
{
    state->Save();
}

void HostSession::Shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    state->Stop();
    // The window owns dialogs built by the module: they go while its code is
    // still loaded.
    if (QTextBrowser* help = application->Help()->GetWindow())
        help->close();
    application->MainWindow()->SetWidget(nullptr);
    if (screenshot)
        exitCode = screenshot->GetExitCode();
    screenshot.reset();
    menus.reset();
    window.reset();
    for (const auto& plugin : module->GetPlugins())
        application->Plugins()->Unregister(plugin);
    application->Preferences()->GetPages().Clear();
    module->Unload();
    application->Plugins()->Unregister(dispatcher);
    dispatcher.reset();
}

int HostSession::GetExitCode() const
{
    return screenshot ? screenshot->GetExitCode() : exitCode;
}

MainWindow* HostSession::GetWindow() const
{
    return window.get();
}

const boost::shared_ptr<TextDocumentDispatcher>& HostSession::GetDispatcher() const
{
    return dispatcher;
}

HostKit::HostApplication& HostSession::GetApplication() const
{
    return *application;
}

const HostKit::SessionState& HostSession::GetState() const
{
    return *state;
}

} // namespace ReferenceHost
