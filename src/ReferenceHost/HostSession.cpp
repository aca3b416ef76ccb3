#include "HostSession.h"

#include "ActionRouter.h"
#include "DocumentTabs.h"
#include "ExclusionNotice.h"
#include "FailureGuard.h"
#include "HelpService.h"
#include "HistoryModule.h"
#include "HostApplication.h"
#include "HostPreferencesDialog.h"
#include "MainWindow.h"
#include "MainWindowHandle.h"
#include "MessageService.h"
#include "PluginManager.h"
#include "PreferencesService.h"
#include "StateData.h"
#include "TextDocumentDispatcher.h"
#include "Translations.h"
#include "TypedNumbers.h"

#include "framework/IPlugin.h"
#include "framework/IState.h"
#include "host/Application/PreferencesManager.h"
#include "host/Common/Path.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

namespace ReferenceHost {

namespace {

const std::vector<std::wstring> ModulePluginNames = {L"RecentorPlugin",
                                                     L"RecentorPluginPreferences"};
const wchar_t* const HistoryPropertiesId = L"HistoryNodeProperties";
const wchar_t* const HelpTopic = L"Client/dl_preferences_history.html";
const char* const WatchedProperty = "recentorHostWatched";

// The host's and the module's translations ship beside the module.
QString ModuleFolder(const QString& modulePath)
{
    const QString path = modulePath.isEmpty() ? HistoryModule::FindModule() : modulePath;
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

std::wstring RecentActionId(int position)
{
    return L"ActionHistoryItem" + std::to_wstring(position);
}

} // namespace

HostSession::HostSession(HostOptions hostOptions)
    : options(std::move(hostOptions)),
      translations(std::make_unique<Translations>(ModuleFolder(options.modulePath))),
      application(std::make_unique<HostApplication>(options.logMessages, options.excludedLocation)),
      guard(std::make_unique<FailureGuard>(application->Messages(), application->Reporter())),
      window(std::make_unique<MainWindow>()),
      dispatcher(boost::make_shared<TextDocumentDispatcher>(window->Tabs())),
      module(std::make_unique<HistoryModule>()),
      router(std::make_unique<ActionRouter>(application->Plugins())),
      state(boost::make_shared<StateData>()),
      stateFile(options.stateFile.isEmpty() ? StateFile::DefaultPath() : options.stateFile)
{
    application->MainWindow()->SetWidget(window.get());
    application->Plugins()->Register(dispatcher);
}

HostSession::~HostSession()
{
    Shutdown();
}

void HostSession::Start()
{
    // The module's plug-in finds the dispatcher while it is created, and
    // the host saves after the module has recorded: so the dispatcher comes
    // first, then the module, then the host's own connections.
    LoadModule();
    dispatcher->DocumentOpened.connect(this, &HostSession::OnDocumentRecorded);
    dispatcher->DocumentSaved.connect(this, &HostSession::OnDocumentRecorded);
    exclusionNotice = std::make_unique<ExclusionNotice>(
        *dispatcher, application->GetLocationService(), window->statusBar());
    RestoreState();
    ConnectActions();
    for (const QString& path : options.documents)
        OpenDocument(path);
    if (!options.screenshotFile.isEmpty()) {
        window->show();
        QTimer::singleShot(300, this, &HostSession::TakeScreenshot);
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

void HostSession::RestoreState()
{
    const QString problem = stateFile.Load(*state);
    if (!problem.isEmpty())
        application->Messages()->ShowError(problem);
    for (const auto& plugin : module->GetPlugins()) {
        if (auto participant = boost::dynamic_pointer_cast<Oru::IState>(plugin))
            guard->Run([&] { participant->RestoreState(state); });
    }
}

void HostSession::SaveState()
{
    for (const auto& plugin : module->GetPlugins()) {
        if (auto participant = boost::dynamic_pointer_cast<Oru::IState>(plugin))
            guard->Run([&] { participant->SaveState(state); });
    }
    const QString problem = stateFile.Save(*state);
    if (problem.isEmpty()) {
        saveFailureShown = false;
        return;
    }
    // One message per run of failures: a full disk should not bring up a
    // box for every document opened.
    if (!saveFailureShown) {
        saveFailureShown = true;
        application->Messages()->ShowError(problem);
    }
}

void HostSession::OnDocumentRecorded(const Common::URI& /*uri*/, const std::wstring& /*name*/,
                                     bool /*flag*/)
{
    SaveState();
}

void HostSession::ConnectActions()
{
    for (int position = 0; position < MainWindow::RecentActionCount; ++position) {
        QAction* action = window->RecentActions()[static_cast<size_t>(position)];
        router->Add(action, RecentActionId(position));
        connect(action, &QAction::triggered, this, [this, action] { OnRoutedAction(action); });
    }
    QAction* properties = window->HistoryPropertiesAction();
    router->Add(properties, HistoryPropertiesId);
    connect(properties, &QAction::triggered, this, [this, properties] {
        OnRoutedAction(properties);
        WatchPluginDialogs();
    });
    router->FindTargets();

    connect(window->FileMenu(), &QMenu::aboutToShow, this, &HostSession::OnFileMenuAboutToShow);
    connect(window->OpenAction(), &QAction::triggered, this, &HostSession::OnOpen);
    connect(window->SaveAction(), &QAction::triggered, this,
            [this] { guard->Run([this] { dispatcher->SaveCurrent(); }); });
    connect(window->SaveAsAction(), &QAction::triggered, this, &HostSession::OnSaveAs);
    connect(window->PreferencesAction(), &QAction::triggered, this, &HostSession::OnPreferences);
    connect(window->QuitAction(), &QAction::triggered, window.get(), &QWidget::close);
    connect(window->HelpAction(), &QAction::triggered, this,
            [this] { guard->Run([this] { application->Help()->ShowHelpTopic(HelpTopic); }); });
    connect(window.get(), &MainWindow::CloseRequested, this, &HostSession::OnCloseRequested);
    OnFileMenuAboutToShow();
}

void HostSession::OpenDocument(const QString& path)
{
    if (guard->Run([&] { dispatcher->OpenPath(path); }))
        application->Messages()->LogEvent(QLatin1String("opened: ") + path);
}

void HostSession::OnFileMenuAboutToShow()
{
    bool anyRecent = false;
    for (QAction* action : window->RecentActions()) {
        if (router->HasTarget(action))
            guard->Run([&] { router->Update(action); });
        else
            action->setVisible(false);
        anyRecent = anyRecent || action->isVisible();
    }
    window->NoRecentAction()->setVisible(!anyRecent);
    QAction* properties = window->HistoryPropertiesAction();
    bool available = false;
    if (router->HasTarget(properties))
        guard->Run([&] { available = router->Update(properties); });
    properties->setEnabled(available);
    window->SaveAction()->setEnabled(dispatcher->HasCurrent());
    window->SaveAsAction()->setEnabled(dispatcher->HasCurrent());
}

void HostSession::OnRoutedAction(QAction* action)
{
    // A failed open may have dropped a deleted document from the history.
    if (!guard->Run([&] { router->Execute(action); }))
        SaveState();
}

void HostSession::OnOpen()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        window.get(), tr("Open Documents"), QString(), tr("Text documents (*);;All files (*)"));
    for (const QString& path : paths)
        OpenDocument(path);
}

void HostSession::OnSaveAs()
{
    if (!dispatcher->HasCurrent())
        return;
    const QString current = window->Tabs()->PathAt(window->Tabs()->currentIndex());
    const QString path =
        QFileDialog::getSaveFileName(window.get(), tr("Save Document As"), current);
    if (!path.isEmpty())
        guard->Run([&] { dispatcher->SaveCurrentAs(path); });
}

void HostSession::OnPreferences()
{
    HostPreferencesDialog dialog(
        application->Preferences()->GetPages(), *guard, [this] { SaveState(); }, window.get());
    dialog.exec();
}

void HostSession::OnCloseRequested(bool* allowed)
{
    int modified = 0;
    for (int index = 0; index < window->Tabs()->count(); ++index)
        modified += window->Tabs()->IsModified(index) ? 1 : 0;
    if (modified > 0) {
        const QString question = tr(
            "%n document(s) have unsaved changes. Save them before quitting?", nullptr, modified);
        const int answer = application->Messages()->ShowMessage(
            question.toStdWString(), MessageService::StyleQuestion,
            MessageService::OptionSaveDiscardCancel, {}, {}, {}, true);
        *allowed = answer == MessageService::AnswerDiscard ||
                   (answer == MessageService::AnswerSave && SaveModified());
    }
    if (*allowed)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Saves every modified document; stops at the first that fails, whose
// message has been shown, and stays on its tab.
bool HostSession::SaveModified()
{
    DocumentTabs* tabs = window->Tabs();
    for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->IsModified(index))
            continue;
        tabs->setCurrentIndex(index);
        if (!guard->Run([this] { dispatcher->SaveCurrent(); }))
            return false;
    }
    return true;
}

void HostSession::WatchPluginDialogs()
{
    // A plug-in's dialog changes what the plug-in saves; keep the state file
    // current whenever the user presses one of its buttons or closes it.
    // Queued, so the plug-in's own handling of the click comes first.
    for (QDialog* dialog : window->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dialog->property(WatchedProperty).toBool())
            continue;
        dialog->setProperty(WatchedProperty, true);
        TakeTypedNumbersFirst(dialog);
        connect(dialog, &QDialog::finished, this, &HostSession::SaveState, Qt::QueuedConnection);
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            connect(button, &QAbstractButton::clicked, this, &HostSession::SaveState,
                    Qt::QueuedConnection);
    }
}

void HostSession::TakeScreenshot()
{
    window->raise();
    window->activateWindow();
    QMenu* menu = window->FileMenu();
    menu->popup(
        window->mapToGlobal(window->menuBar()->actionGeometry(menu->menuAction()).bottomLeft() +
                            window->menuBar()->pos()));
    // Highlight the first entry the way hovering it would: its path in the
    // status bar and as its tool tip.
    for (QAction* action : window->RecentActions()) {
        if (action->isVisible()) {
            menu->setActiveAction(action);
            action->showStatusText(window.get());
            QTimer::singleShot(200, this, [menu, action] {
                const QRect entry = menu->actionGeometry(action);
                QToolTip::showText(menu->mapToGlobal(entry.center() + QPoint(40, 4)),
                                   action->toolTip(), menu);
            });
            break;
        }
    }
    QTimer::singleShot(700, this, &HostSession::FinishScreenshot);
}

void HostSession::FinishScreenshot()
{
    QMenu* menu = window->FileMenu();
    QPixmap shot;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(0).copy(window->frameGeometry());
    // Platforms without a screen to grab (offscreen) still get the window
    // with its menu drawn over it.
    if (shot.isNull() || shot.toImage().allGray()) {
        shot = window->grab();
        QPainter painter(&shot);
        painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
    }
    if (!shot.save(options.screenshotFile)) {
        application->Messages()->ShowError(
            tr("The screenshot could not be written to %1.")
                .arg(QDir::toNativeSeparators(options.screenshotFile)));
        exitCode = 1;
    } else {
        application->Messages()->LogEvent(QLatin1String("screenshot: ") + options.screenshotFile);
    }
    menu->hide();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void HostSession::Shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    SaveState();
    // The window owns dialogs built by the module: they go while its code is
    // still loaded.
    if (QTextBrowser* help = application->Help()->GetWindow())
        help->close();
    application->MainWindow()->SetWidget(nullptr);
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
    return exitCode;
}

MainWindow* HostSession::GetWindow() const
{
    return window.get();
}

const boost::shared_ptr<TextDocumentDispatcher>& HostSession::GetDispatcher() const
{
    return dispatcher;
}

HostApplication& HostSession::GetApplication() const
{
    return *application;
}

} // namespace ReferenceHost
