#include "FileMenuController.h"

#include "DocumentTabs.h"
#include "MainWindow.h"
#include "TextDocumentDispatcher.h"
#include "host/Kit/Menu/ActionRouter.h"
#include "host/Kit/Preferences/HostPreferencesDialog.h"
#include "host/Kit/Preferences/PreferencesService.h"
#include "host/Kit/Preferences/TypedNumbers.h"
#include "host/Kit/Services/HelpService.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Services/PluginManager.h"
#include "host/Kit/Session/FailureGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace ReferenceHost {

namespace {

const wchar_t* const HistoryPropertiesId = L"HistoryNodeProperties";
const wchar_t* const HelpTopic = L"Client/dl_preferences_history.html";

std::wstring RecentActionId(int position)
{
    return L"ActionHistoryItem" + std::to_wstring(position);
}

} // namespace

FileMenuController::FileMenuController(MainWindow& window, HostKit::HostApplication& application,
                                       const HostKit::FailureGuard& guard,
                                       boost::shared_ptr<TextDocumentDispatcher> dispatcher,
                                       std::function<void()> saveState)
    : window(window), application(application), guard(guard), dispatcher(std::move(dispatcher)),
      saveState(std::move(saveState)),
      router(std::make_unique<HostKit::ActionRouter>(application.Plugins()))
{
}

FileMenuController::~FileMenuController() = default;

void FileMenuController::Connect()
{
    for (int position = 0; position < MainWindow::RecentActionCount; ++position) {
        QAction* action = window.RecentActions()[static_cast<size_t>(position)];
        router->Add(action, RecentActionId(position));
        connect(action, &QAction::triggered, this, [this, action] { OnRoutedAction(action); });
    }
    QAction* properties = window.HistoryPropertiesAction();
    router->Add(properties, HistoryPropertiesId);
    connect(properties, &QAction::triggered, this, [this, properties] {
        OnRoutedAction(properties);
        // The plug-in's dialog takes typed numbers as the host's own does.
        for (QDialog* dialog : window.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
            HostKit::TakeTypedNumbersFirst(dialog);
    });
    router->FindTargets();

    connect(window.FileMenu(), &QMenu::aboutToShow, this, &FileMenuController::Refresh);
    connect(window.OpenAction(), &QAction::triggered, this, &FileMenuController::OnOpen);
    connect(window.SaveAction(), &QAction::triggered, this,
            [this] { guard.Run([this] { dispatcher->SaveCurrent(); }); });
    connect(window.SaveAsAction(), &QAction::triggered, this, &FileMenuController::OnSaveAs);
    connect(window.CloseAction(), &QAction::triggered, this,
            [this] { CloseDocument(window.Tabs()->currentIndex()); });
    connect(window.Tabs(), &QTabWidget::tabCloseRequested, this,
            &FileMenuController::CloseDocument);
    connect(window.Tabs(), &QTabWidget::currentChanged, this,
            &FileMenuController::UpdateDocumentActions);
    connect(window.PreferencesAction(), &QAction::triggered, this,
            &FileMenuController::OnPreferences);
    connect(window.QuitAction(), &QAction::triggered, &window, &QWidget::close);
    connect(window.HelpAction(), &QAction::triggered, this,
            [this] { guard.Run([this] { application.Help()->ShowHelpTopic(HelpTopic); }); });
    connect(&window, &MainWindow::CloseRequested, this, &FileMenuController::OnCloseRequested);
    Refresh();
}

void FileMenuController::OpenDocument(const QString& path)
{
    if (guard.Run([&] { dispatcher->OpenPath(path); }))
        application.Messages()->LogEvent(QLatin1String("opened: ") + path);
}

void FileMenuController::Refresh()
{
    bool anyRecent = false;
    for (QAction* action : window.RecentActions()) {
        if (router->HasTarget(action))
            guard.Run([&] { router->Update(action); });
        else
            action->setVisible(false);
        anyRecent = anyRecent || action->isVisible();
    }
    window.NoRecentAction()->setVisible(!anyRecent);
    QAction* properties = window.HistoryPropertiesAction();
    bool available = false;
    if (router->HasTarget(properties))
        guard.Run([&] { available = router->Update(properties); });
    properties->setEnabled(available);
    UpdateDocumentActions();
}

// Their shortcuts work only while they are enabled, menu shown or not.
void FileMenuController::UpdateDocumentActions()
{
    window.SaveAction()->setEnabled(dispatcher->HasCurrent());
    window.SaveAsAction()->setEnabled(dispatcher->HasCurrent());
    window.CloseAction()->setEnabled(dispatcher->HasCurrent());
}

void FileMenuController::OnRoutedAction(QAction* action)
{
    guard.Run([&] { router->Execute(action); });
}

void FileMenuController::OnOpen()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        &window, tr("Open Documents"), QString(), tr("Text documents (*);;All files (*)"));
    for (const QString& path : paths)
        OpenDocument(path);
}

void FileMenuController::OnSaveAs()
{
    if (!dispatcher->HasCurrent())
        return;
    const QString current = window.Tabs()->PathAt(window.Tabs()->currentIndex());
    const QString path = QFileDialog::getSaveFileName(&window, tr("Save Document As"), current);
    if (!path.isEmpty())
        guard.Run([&] { dispatcher->SaveCurrentAs(path); });
}

void FileMenuController::OnPreferences()
{
    HostKit::HostPreferencesDialog dialog(application.Preferences()->GetPages(), guard, saveState,
                                          &window);
    dialog.exec();
}

void FileMenuController::CloseDocument(int index)
{
    DocumentTabs* tabs = window.Tabs();
    if (index < 0 || index >= tabs->count())
        return;
    if (tabs->IsModified(index)) {
        const QString question = tr("\"%1\" has unsaved changes. Save it before closing?")
                                     .arg(QFileInfo(tabs->PathAt(index)).fileName());
        const int answer = application.Messages()->ShowMessage(
            question.toStdWString(), HostKit::MessageService::StyleQuestion,
            HostKit::MessageService::OptionSaveDiscardCancel, {}, {}, {}, true);
        if (answer == HostKit::MessageService::AnswerSave) {
            tabs->setCurrentIndex(index);
            if (!guard.Run([this] { dispatcher->SaveCurrent(); }))
                return;
        } else if (answer != HostKit::MessageService::AnswerDiscard) {
            return;
        }
    }
    tabs->RemoveDocument(index);
}

void FileMenuController::OnCloseRequested(bool* allowed)
{
    int modified = 0;
    for (int index = 0; index < window.Tabs()->count(); ++index)
        modified += window.Tabs()->IsModified(index) ? 1 : 0;
    if (modified > 0) {
        const QString question = tr(
            "%n document(s) have unsaved changes. Save them before quitting?", nullptr, modified);
        const int answer = application.Messages()->ShowMessage(
            question.toStdWString(), HostKit::MessageService::StyleQuestion,
            HostKit::MessageService::OptionSaveDiscardCancel, {}, {}, {}, true);
        *allowed = answer == HostKit::MessageService::AnswerDiscard ||
                   (answer == HostKit::MessageService::AnswerSave && SaveModified());
    }
    if (*allowed)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Saves every modified document; stops at the first that fails, whose
// message has been shown, and stays on its tab.
bool FileMenuController::SaveModified()
{
    DocumentTabs* tabs = window.Tabs();
    for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->IsModified(index))
            continue;
        tabs->setCurrentIndex(index);
        if (!guard.Run([this] { dispatcher->SaveCurrent(); }))
            return false;
    }
    return true;
}

} // namespace ReferenceHost
