#pragma once

#include <QMainWindow>

#include <vector>

class QAction;
class QMenu;

namespace ReferenceHost {

class DocumentTabs;

// The editor window: document tabs, the File menu with its ten recent-file
// entries and the history commands, and the Help menu. It only builds the
// widgets; HostSession gives the actions their meaning.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int RecentActionCount = 10;

    MainWindow();
    ~MainWindow() override;

    // The application's name in the user's language.
    static QString ApplicationName();

    DocumentTabs* Tabs() const;
    QMenu* FileMenu() const;
    QAction* OpenAction() const;
    QAction* SaveAction() const;
    QAction* SaveAsAction() const;
    QAction* CloseAction() const;
    const std::vector<QAction*>& RecentActions() const;
    // Shown, disabled, when no recent entry is visible.
    QAction* NoRecentAction() const;
    QAction* HistoryPropertiesAction() const;
    QAction* PreferencesAction() const;
    QAction* QuitAction() const;
    QAction* HelpAction() const;

Q_SIGNALS:
    // A close the user asked for; the session decides whether it happens.
    void CloseRequested(bool* allowed);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A status tip (a recent entry's full path) too wide for the status bar
    // is shortened in its middle, so that both ends stay readable.
    bool event(QEvent* event) override;

private:
    // "name — application", with "*" while the document has unsaved edits.
    void UpdateWindowTitle();
    QAction* AddAction(QMenu* menu, const QString& text, const QString& objectName);

    DocumentTabs* tabs;
    QMenu* fileMenu = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* closeAction = nullptr;
    std::vector<QAction*> recentActions;
    QAction* noRecentAction = nullptr;
    QAction* historyPropertiesAction = nullptr;
    QAction* preferencesAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* helpAction = nullptr;
};

} // namespace ReferenceHost
