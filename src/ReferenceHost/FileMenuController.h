#pragma once

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <functional>
#include <memory>

class QAction;

namespace HostKit {
class ActionRouter;
class FailureGuard;
class HostApplication;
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
                       const HostKit::FailureGuard& guard,
                       boost::shared_ptr<TextDocumentDispatcher> dispatcher,
                       std::function<void()> saveState);
    ~FileMenuController() override;

    // Finds the plug-ins serving the menu's actions and connects them.
    void Connect();
    // Shows the recent entries as they are now, as opening the menu does.
    void Refresh();
    void OpenDocument(const QString& path);

private:
    void UpdateDocumentActions();
    void OnRoutedAction(QAction* action);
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
    std::unique_ptr<HostKit::ActionRouter> router;
};

} // namespace ReferenceHost
