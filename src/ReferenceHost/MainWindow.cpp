/*
 * Builds the window's menus and tabs and keeps its title in step with the current document. The
 * actions do nothing by themselves: callers fetch them through the accessors and connect them. Two
 * events are handled here: status tips are shortened to fit the bar, and a close is put to whoever
 * listens to `CloseRequested`. The recent-file entries are created once as hidden slots, to be
 * filled from outside.
 */
#include "MainWindow.h"

#include "DocumentTabs.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>

#include <algorithm>

namespace ReferenceHost {

MainWindow::MainWindow() : tabs(new DocumentTabs(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setCentralWidget(tabs);
    // The connections below report later changes only, so the first title is set by hand.
    UpdateWindowTitle();
    connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::UpdateWindowTitle);
    connect(tabs, &DocumentTabs::DocumentStateChanged, this, &MainWindow::UpdateWindowTitle);
    statusBar()->setObjectName(QStringLiteral("statusBar"));

    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    // The recent entries carry the full path as their tool tip.
    fileMenu->setToolTipsVisible(true);
    openAction = AddAction(fileMenu, tr("&Open..."), QStringLiteral("openAction"));
    openAction->setShortcut(QKeySequence::Open);
    saveAction = AddAction(fileMenu, tr("&Save"), QStringLiteral("saveAction"));
    saveAction->setShortcut(QKeySequence::Save);
    saveAsAction = AddAction(fileMenu, tr("Save &As..."), QStringLiteral("saveAsAction"));
    saveAsAction->setShortcut(QKeySequence::SaveAs);
    closeAction = AddAction(fileMenu, tr("&Close"), QStringLiteral("closeAction"));
    // Some platform themes bind Close to Ctrl+F4 alone; Ctrl+W is what
    // editors on every desktop answer to.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    const QKeySequence ctrlW(QStringLiteral("Ctrl+W"));
    // The first key in the list is the one the menu displays, hence the prepend; where the
    // platform already binds Ctrl+W, its order is left alone.
    if (!closeKeys.contains(ctrlW))
        closeKeys.prepend(ctrlW);
    closeAction->setShortcuts(closeKeys);
    fileMenu->addSeparator();
    // The slots are named recentAction0 to recentAction9 and hold their place in the menu; showing
    // one later needs no insertion.
    for (int position = 0; position < RecentActionCount; ++position) {
        QAction* action =
            AddAction(fileMenu, QString(), QStringLiteral("recentAction%1").arg(position));
        action->setVisible(false);
        recentActions.push_back(action);
    }
    noRecentAction =
        AddAction(fileMenu, tr("No recent documents"), QStringLiteral("noRecentAction"));
    // Visible from the start, because all the slots above begin hidden.
    noRecentAction->setEnabled(false);
    fileMenu->addSeparator();
    historyPropertiesAction = AddAction(fileMenu, tr("&History Properties..."),
                                        QStringLiteral("historyPropertiesAction"));
    preferencesAction =
        AddAction(fileMenu, tr("Pr&eferences..."), QStringLiteral("preferencesAction"));
    preferencesAction->setShortcut(QKeySequence::Preferences);
    fileMenu->addSeparator();
    quitAction = AddAction(fileMenu, tr("&Quit"), QStringLiteral("quitAction"));
    quitAction->setShortcut(QKeySequence::Quit);
    // On macOS the role moves the entry to the application menu, whatever its translated text.
    quitAction->setMenuRole(QAction::QuitRole);

    QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    helpAction = AddAction(helpMenu, tr("&History Help"), QStringLiteral("helpAction"));
    helpAction->setShortcut(QKeySequence::HelpContents);
    resize(760, 440);
}

MainWindow::~MainWindow() = default;

QString MainWindow::ApplicationName()
{
    // Translated at each call, so the result depends on the translators installed by then.
    return tr("Recentor Reference Host");
}

void MainWindow::UpdateWindowTitle()
{
    const QString application = ApplicationName();
    const int index = tabs->currentIndex();
    // Without tabs the index is -1. The modified flag is cleared as well, or it would linger from
    // the last document.
    if (index < 0) {
        setWindowTitle(application);
        setWindowModified(false);
        return;
    }
    // "[*]" marks where Qt shows the modified flag; a name's own "[*]" is
    // written doubled to stay literal.
    QString name = QFileInfo(tabs->PathAt(index)).fileName();
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    // With unsaved edits, "notes.txt" shows as "notes.txt* — Recentor Reference Host". The
    // two-argument `arg` replaces both markers in one pass, so a "%2" inside a file name stays as
    // it is.
    setWindowTitle(tr("%1[*] — %2").arg(name, application));
    setWindowModified(tabs->IsModified(index));
}

// The menu owns the new action, so nothing here deletes it. The object name gives it an identity
// that doesn't change with the language.
QAction* MainWindow::AddAction(QMenu* menu, const QString& text, const QString& objectName)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(objectName);
    return action;
}

bool MainWindow::event(QEvent* event)
{
    // Taking the event here bypasses QMainWindow's own handling, which would show the tip at full
    // length.
    if (event->type() != QEvent::StatusTip)
        return QMainWindow::event(event);
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    QStatusBar* bar = statusBar();
    // QStatusBar draws its message a few pixels in from each end, and
    // leaves room for the size grip.
    constexpr int Margins = 24;
    // A bar 760 pixels wide leaves 736 for text. One narrower than the margins would give a
    // negative width, which is raised to 0 below.
    const int room = bar->width() - Margins;
    bar->showMessage(bar->fontMetrics().elidedText(tip, Qt::ElideMiddle, std::max(room, 0)));
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close goes ahead unless a listener clears the flag. Listeners must be connected
    // directly: a queued one would write through the pointer after this local is gone.
    bool allowed = true;
    Q_EMIT CloseRequested(&allowed);
    if (allowed)
        event->accept();
    else
        event->ignore();
}

// The window keeps ownership of what this and the following accessors return; the pointers are
// valid only while it lives.
DocumentTabs* MainWindow::Tabs() const
{
    return tabs;
}

QMenu* MainWindow::FileMenu() const
{
    return fileMenu;
}

QAction* MainWindow::OpenAction() const
{
    return openAction;
}

QAction* MainWindow::SaveAction() const
{
    return saveAction;
}

QAction* MainWindow::SaveAsAction() const
{
    return saveAsAction;
}

QAction* MainWindow::CloseAction() const
{
    return closeAction;
}

// Holds `RecentActionCount` entries in menu order, hidden ones included, so an index is a slot and
// not a count of visible documents.
const std::vector<QAction*>& MainWindow::RecentActions() const
{
    return recentActions;
}

QAction* MainWindow::NoRecentAction() const
{
    return noRecentAction;
}

QAction* MainWindow::HistoryPropertiesAction() const
{
    return historyPropertiesAction;
}

QAction* MainWindow::PreferencesAction() const
{
    return preferencesAction;
}

QAction* MainWindow::QuitAction() const
{
    return quitAction;
}

QAction* MainWindow::HelpAction() const
{
    return helpAction;
}

} // namespace ReferenceHost
