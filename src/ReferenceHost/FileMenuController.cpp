/*
 * Connects the window's menu actions to the document dispatcher, the tabs and the dialogs.
 * Opening, saving and showing help run inside the failure guard, whose result tells whether the
 * work succeeded and so whether to go on. Refresh brings the recent entries and the enabled states
 * up to date, both when the File menu opens and once at the end of Connect. Closing a tab and
 * quitting first ask about unsaved edits, and the answer decides whether they proceed.
 */
#include "FileMenuController.h"

#include "DocumentTabs.h"
#include "MainWindow.h"
#include "TextDocumentDispatcher.h"
#include "host/Kit/Menu/RecentDocumentsMenu.h"
#include "host/Kit/Preferences/HostPreferencesDialog.h"
#include "host/Kit/Preferences/PreferencesService.h"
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

const wchar_t* const HelpTopic = L"Client/dl_preferences_history.html";

} // namespace

// Only stores its arguments; nothing reacts until Connect is called. Window, application, guard
// and recent menu are held by reference and must outlive the controller, while the dispatcher is
// shared.
FileMenuController::FileMenuController(MainWindow& window, HostKit::HostApplication& application,
                                       const HostKit::FailureGuard& guard,
                                       HostKit::RecentDocumentsMenu& recent,
                                       boost::shared_ptr<TextDocumentDispatcher> dispatcher,
                                       std::function<void()> saveState)
    : window(window), application(application), guard(guard), dispatcher(std::move(dispatcher)),
      saveState(std::move(saveState)), recent(recent)
{
}

FileMenuController::~FileMenuController() = default;

// Call it once: a second call would connect the lambdas again, and one click would then save or
// close twice.
void FileMenuController::Connect()
{
    recent.Bind(window.RecentActions(), window.HistoryPropertiesAction(), window.NoRecentAction());
    connect(window.FileMenu(), &QMenu::aboutToShow, this, &FileMenuController::Refresh);
    connect(window.OpenAction(), &QAction::triggered, this, &FileMenuController::OnOpen);
    connect(window.SaveAction(), &QAction::triggered, this,
            [this] { guard.Run([this] { dispatcher->SaveCurrent(); }); });
    connect(window.SaveAsAction(), &QAction::triggered, this, &FileMenuController::OnSaveAs);
    // Without tabs the current index is -1, which CloseDocument ignores.
    connect(window.CloseAction(), &QAction::triggered, this,
            [this] { CloseDocument(window.Tabs()->currentIndex()); });
    // Passes the index of the tab whose close button was clicked, which need not be the current
    // one.
    connect(window.Tabs(), &QTabWidget::tabCloseRequested, this,
            &FileMenuController::CloseDocument);
    connect(window.Tabs(), &QTabWidget::currentChanged, this,
            &FileMenuController::UpdateDocumentActions);
    connect(window.PreferencesAction(), &QAction::triggered, this,
            &FileMenuController::OnPreferences);
    connect(window.QuitAction(), &QAction::triggered, &window, &QWidget::close);
    connect(window.HelpAction(), &QAction::triggered, this,
            [this] { guard.Run([this] { application.Help()->ShowHelpTopic(HelpTopic); }); });
    // The slot answers through the bool pointer, so it has to run before the emit returns; a
    // queued connection would answer too late.
    connect(&window, &MainWindow::CloseRequested, this, &FileMenuController::OnCloseRequested);
    // Sets the enabled states now, so that the shortcuts are right before the menu is first
    // opened.
    Refresh();
}

void FileMenuController::OpenDocument(const QString& path)
{
    // The event is logged only when the guarded call succeeded.
    if (guard.Run([&] { dispatcher->OpenPath(path); }))
        application.Messages()->LogEvent(QLatin1String("opened: ") + path);
}

void FileMenuController::Refresh()
{
    recent.Refresh();
    UpdateDocumentActions();
}

// Their shortcuts work only while they are enabled, menu shown or not.
void FileMenuController::UpdateDocumentActions()
{
    // Save needs the dispatcher's consent, Save As and Close just a current document, so a
    // document that cannot be saved in place can still be saved elsewhere.
    window.SaveAction()->setEnabled(dispatcher->CanSaveCurrent());
    window.SaveAsAction()->setEnabled(dispatcher->HasCurrent());
    window.CloseAction()->setEnabled(dispatcher->HasCurrent());
}

void FileMenuController::OnOpen()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        &window, tr("Open Documents"), QString(), tr("Text documents (*);;All files (*)"));
    // Each path gets its own guard, so one that fails does not keep the rest from opening. A
    // cancelled dialog returns an empty list.
    for (const QString& path : paths)
        OpenDocument(path);
}

void FileMenuController::OnSaveAs()
{
    if (!dispatcher->HasCurrent())
        return;
    const QString current = window.Tabs()->PathAt(window.Tabs()->currentIndex());
    // The current path is only the suggestion shown in the dialog; cancelling returns an empty
    // path, and nothing is saved.
    const QString path = QFileDialog::getSaveFileName(&window, tr("Save Document As"), current);
    if (!path.isEmpty())
        guard.Run([&] { dispatcher->SaveCurrentAs(path); });
}

void FileMenuController::OnPreferences()
{
    // The pages are fetched anew for each dialog, which lives only until exec returns.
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
            // SaveCurrent works on the current tab, which need not be the one being closed.
            tabs->setCurrentIndex(index);
            if (!guard.Run([this] { dispatcher->SaveCurrent(); }))
                return;
        } else if (answer != HostKit::MessageService::AnswerDiscard) {
            // An answer other than Save or Discard leaves the document open.
            return;
        }
    }
    tabs->RemoveDocument(index);
}

// With nothing modified, `*allowed` keeps the value the sender gave it. Otherwise Discard sets it
// to true, Save sets it to the result of SaveModified, and other answers set it to false.
void FileMenuController::OnCloseRequested(bool* allowed)
{
    int modified = 0;
    for (int index = 0; index < window.Tabs()->count(); ++index)
        modified += window.Tabs()->IsModified(index) ? 1 : 0;
    if (modified > 0) {
        // The count selects the plural form of the translation as well as filling in %n: with
        // three tabs, two of them modified, it is 2.
        const QString question = tr(
            "%n document(s) have unsaved changes. Save them before quitting?", nullptr, modified);
        const int answer = application.Messages()->ShowMessage(
            question.toStdWString(), HostKit::MessageService::StyleQuestion,
            HostKit::MessageService::OptionSaveDiscardCancel, {}, {}, {}, true);
        *allowed = answer == HostKit::MessageService::AnswerDiscard ||
                   (answer == HostKit::MessageService::AnswerSave && SaveModified());
    }
    // Quitting waits for the event loop, since the sender of the signal is still waiting for
    // `*allowed` at this point.
    if (*allowed)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Saves every modified document; stops at the first that fails, whose
// message has been shown, and stays on its tab.
bool FileMenuController::SaveModified()
{
    // Documents saved before a failure stay saved; only the remaining ones are left modified.
    DocumentTabs* tabs = window.Tabs();
    for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->IsModified(index))
            continue;
        // Makes the tab the one SaveCurrent acts on, and leaves it in front if saving stops here.
        tabs->setCurrentIndex(index);
        // Still modified: the user declined to overwrite a file that replaced it.
        if (!guard.Run([this] { dispatcher->SaveCurrent(); }) || tabs->IsModified(index))
            return false;
    }
    return true;
}

} // namespace ReferenceHost
