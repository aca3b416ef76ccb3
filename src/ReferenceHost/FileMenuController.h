#pragma once

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <functional>

class QAction;

namespace HostKit {
class FailureGuard;
class HostApplication;
class RecentDocumentsMenu;
} // namespace HostKit

namespace ReferenceHost {

class MainWindow;
class TextDocumentDispatcher;

// The window's menus: the recent-file entries and History Properties served
// by the module's plug-ins, opening and saving documents, the preferences,
// help, and the question before quitting with unsaved changes.
class FileMenuController : public QObject
{
    Q_OBJECT

public:
    FileMenuController(MainWindow& window, HostKit::HostApplication& application,
                       const HostKit::FailureGuard& guard, HostKit::RecentDocumentsMenu& recent,
                       boost::shared_ptr<TextDocumentDispatcher> dispatcher,
                       std::function<void()> saveState);
    ~FileMenuController() override;

    // Hands the recent entries and History Properties to the kit's menu and
    // connects the editor's own actions.
    void Connect();
    // Shows the menu as it is now, as opening it does.
    void Refresh();

private:
    void OpenDocument(const QString& path);
    void UpdateDocumentActions();
    void OnOpen();
    void OnSaveAs();
    // Closes the document of tab `index`, asking first when it has unsaved
    // edits.
    void CloseDocument(int index);
    void OnPreferences();
    void OnCloseRequested(bool* allowed);
    bool SaveModified();

    MainWindow& window;
    HostKit::HostApplication& application;
    const HostKit::FailureGuard& guard;
    boost::shared_ptr<TextDocumentDispatcher> dispatcher;
    std::function<void()> saveState;
    HostKit::RecentDocumentsMenu& recent;
};

} // namespace ReferenceHost
