/*
 * Runs a complete host inside the test process and checks what a user would see: recent-file
 * entries, tabs, titles, dialogs, help, prompts, saved files and pictures. The base fixture
 * prepares options and a temporary folder, a test may still change those options, and Start() then
 * builds the session. Documents go in through the dispatcher, and results are read back from the
 * window, the process-wide history store, the state file or the disk. Modal dialogs block the
 * action that opens them, so a polling timer must be armed before that action to answer them from
 * inside their own event loop.
 */
#include "ReferenceHost/HostSession.h"
#include "ReferenceHost/DocumentTabs.h"
#include "ReferenceHost/MainWindow.h"
#include "ReferenceHost/ScreenshotRunner.h"
#include "ReferenceHost/TextDocumentDispatcher.h"
#include "host/Kit/Preferences/HostPreferencesDialog.h"
#include "host/Kit/Preferences/PreferencesService.h"
#include "host/Kit/Services/HelpService.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Session/FailureGuard.h"
#include "host/Kit/State/StateFile.h"

#include "framework/IState.h"
#include "framework/PluginBase.h"

#include "host/Application/MemoryStateData.h"
#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

using ReferenceHost::HostOptions;
using ReferenceHost::HostSession;

// The store is looked up through the resolver on each call and not through a session, so SetUp()
// can use it before any session exists. The dynamic cast yields null if the resolved object lacks
// the settings interface; callers use the result unchecked.
boost::shared_ptr<Persistence::IRecentorSettings> HistorySettings()
{
    Common::NullLogContext log;
    return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
        Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                  0x70));
}

// A whole host in this process, with the real module, its state file and
// documents in a temporary folder.
class HostSessionTest : public ::testing::Test
{
protected:
    // Only options are filled in here and no session is started. That leaves a test free to change
    // the module path, the message mode or the screenshot settings before it calls Start().
    void SetUp() override
    {
        // The history store is process-wide; every test starts it empty.
        HistorySettings()->ClearHistory();
        // The limit lives in the same process-wide store as the entries, so a test that raised it
        // to 10 would otherwise affect the next one. Several tests count on 4 as the starting
        // value, for example when they read the spin box of a freshly opened dialog.
        HistorySettings()->SetMaxHistoryItems(4);
        options.modulePath = QStringLiteral(RECENTOR_MODULE_PATH);
        // The config folder is not created here and the temporary folder is new, so a session
        // begins without a saved state. The excluded folder is likewise only named; tests that put
        // a document into it create it first.
        options.stateFile = dir.path() + QStringLiteral("/config/state.json");
        options.excludedLocation = dir.path() + QStringLiteral("/excluded");
        // Tests that answer message boxes on screen set this to false before Start(). With it left
        // on, the help test finds the requested topic on standard error.
        options.logMessages = true;
    }

    // The options must be complete before this call, because they are handed to the session as it
    // is constructed. The fixture owns the session; the returned reference is a convenience, and
    // most tests go through the member instead.
    HostSession& Start()
    {
        session = std::make_unique<HostSession>(options);
        session->Start();
        return *session;
    }

    // The name may contain folders, but they must exist already, since opening a file for writing
    // does not create them. The content is always "text\n", which the tests on saving and closing
    // later compare with the bytes on disk. An existing file of that name is overwritten.
    QString Create(const QString& name)
    {
        QString path = dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("text\n");
        return path;
    }

    // Emits the signal a menu sends just before it appears, so the entries are refreshed without a
    // popup on screen. The vector also holds the slots not in use, which are hidden, so a test
    // checks isVisible() and not the size. Call it again after the history changes.
    std::vector<QAction*> ShowFileMenu() const
    {
        ReferenceHost::MainWindow* window = session->GetWindow();
        Q_EMIT window->FileMenu()->aboutToShow();
        return window->RecentActions();
    }

    // File > History Properties..., as a user opens it: the module's dialog,
    // or null when none came up.
    QDialog* OpenHistoryProperties() const
    {
        ShowFileMenu();
        session->GetWindow()->HistoryPropertiesAction()->trigger();
        // Triggering the action returns while the dialog is still open, so it can be looked up
        // right away. Restricting the search to direct children also checks that the dialog has
        // the main window as its parent.
        return session->GetWindow()->findChild<QDialog*>(
            QStringLiteral("RecentorPluginPreferencesDialog"), Qt::FindDirectChildrenOnly);
    }

    // Tool tips are rich text, so a path containing markup characters has to be escaped in them.
    // Rendering the tip back to plain text gives what the user reads, which can be compared with
    // the path itself.
    static QString RenderedToolTip(const QAction* action)
    {
        QTextDocument rendered;
        rendered.setHtml(action->toolTip());
        return rendered.toPlainText();
    }

    // Members are destroyed in reverse order: the session goes first, while its state file and
    // documents still have their folder, and the temporary directory removes itself last. Keep the
    // directory declared before the session.
    QTemporaryDir dir;
    HostOptions options;
    std::unique_ptr<HostSession> session;
};

TEST_F(HostSessionTest, recentEntriesShowNamesAndPathsLiterally)
{
    // A path that reads as markup: the folder "<b>x<" holds "b>.txt".
    QDir(dir.path()).mkdir(QStringLiteral("<b>x<"));
    const QString markup = Create(QStringLiteral("<b>x</b>.txt"));
    const QString ampersand = Create(QStringLiteral("A&B.txt"));
    Start();
    session->GetDispatcher()->OpenPath(markup);
    session->GetDispatcher()->OpenPath(ampersand);
    const auto recent = ShowFileMenu();

    ASSERT_TRUE(recent[0]->isVisible());
    // In action text a single ampersand marks the key of the entry, so one that belongs to the
    // name must be doubled. "A&B.txt" in the first place becomes "&1 A&&B.txt": the first
    // ampersand makes 1 the key, the doubled one shows as a plain ampersand.
    EXPECT_EQ(recent[0]->text(), QStringLiteral("&1 A&&B.txt"));
    EXPECT_EQ(recent[0]->statusTip(), ampersand);
    EXPECT_EQ(RenderedToolTip(recent[0]), ampersand);
    ASSERT_TRUE(recent[1]->isVisible());
    // The entry shows what follows the last slash. The slash inside "</b>" counts as a separator,
    // so only "b>.txt" is left as the name, while the status tip and tool tip carry the full path.
    EXPECT_EQ(recent[1]->text(), QStringLiteral("&2 b>.txt"));
    EXPECT_TRUE(markup.endsWith(QStringLiteral("/<b>x</b>.txt")));
    EXPECT_EQ(RenderedToolTip(recent[1]), markup);
    // Two documents were opened, so positions 0 and 1 are taken and each later slot must be
    // hidden.
    for (size_t position = 2; position < recent.size(); ++position)
        EXPECT_FALSE(recent[position]->isVisible()) << position;
    EXPECT_FALSE(session->GetWindow()->NoRecentAction()->isVisible());
    EXPECT_TRUE(session->GetWindow()->HistoryPropertiesAction()->isEnabled());
}

TEST_F(HostSessionTest, equalNamesAreToldApartInTheMenu)
{
    QDir(dir.path()).mkpath(QStringLiteral("projA"));
    QDir(dir.path()).mkpath(QStringLiteral("projB"));
    const QString first = Create(QStringLiteral("projA/notes.txt"));
    const QString second = Create(QStringLiteral("projB/notes.txt"));
    const QString other = Create(QStringLiteral("todo.txt"));
    Start();
    session->GetDispatcher()->OpenPath(first);
    session->GetDispatcher()->OpenPath(second);
    session->GetDispatcher()->OpenPath(other);
    const auto recent = ShowFileMenu();

    EXPECT_EQ(recent[0]->text(), QStringLiteral("&1 todo.txt"));
    EXPECT_EQ(recent[1]->text(), QStringLiteral("&2 notes.txt \u2014 projB"));
    EXPECT_EQ(recent[2]->text(), QStringLiteral("&3 notes.txt \u2014 projA"));
    EXPECT_EQ(recent[1]->statusTip(), second);
}

TEST_F(HostSessionTest, equalNamesAreToldApartInTheTabsUntilOneCloses)
{
    QDir(dir.path()).mkpath(QStringLiteral("projA"));
    QDir(dir.path()).mkpath(QStringLiteral("projB"));
    const QString first = Create(QStringLiteral("projA/notes.txt"));
    const QString second = Create(QStringLiteral("projB/notes.txt"));
    const QString other = Create(QStringLiteral("todo.txt"));
    Start();
    session->GetDispatcher()->OpenPath(first);
    session->GetDispatcher()->OpenPath(other);
    session->GetDispatcher()->OpenPath(second);
    ReferenceHost::DocumentTabs* tabs = session->GetWindow()->Tabs();

    EXPECT_EQ(tabs->tabText(tabs->IndexOf(first)), QStringLiteral("notes.txt \u2014 projA"));
    EXPECT_EQ(tabs->tabText(tabs->IndexOf(second)), QStringLiteral("notes.txt \u2014 projB"));
    EXPECT_EQ(tabs->tabText(tabs->IndexOf(other)), QStringLiteral("todo.txt"));
    // Close acts on the current tab, which is the document opened last, projB/notes.txt. With it
    // gone the name notes.txt is unique again, so the remaining tab must lose its folder suffix.
    session->GetWindow()->CloseAction()->trigger();
    EXPECT_EQ(tabs->tabText(tabs->IndexOf(first)), QStringLiteral("notes.txt"));
}

TEST_F(HostSessionTest, aLongNameIsShortenedInTheMiddleOfTheMenuOnly)
{
    // The name has 110 + 6 + 110 characters, 230 with the extension, which stays under the usual
    // limit of 255 for a file name. The word "middle" sits exactly in the centre, so its absence
    // from the menu text shows that the cut was made there and not at an end.
    const QString name =
        QString(110, QLatin1Char('a')) + QStringLiteral("middle") + QString(110, QLatin1Char('z'));
    const QString document = Create(name + QStringLiteral(".txt"));
    Start();
    session->GetDispatcher()->OpenPath(document);
    const auto recent = ShowFileMenu();

    const QString text = recent[0]->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("&1 aaa"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("zzz.txt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("middle"))) << text.toStdString();
    EXPECT_EQ(recent[0]->statusTip(), document);
    EXPECT_EQ(RenderedToolTip(recent[0]), document);
}

TEST_F(HostSessionTest, aLongPathIsShortenedInTheMiddleOfTheStatusBar)
{
    const QString folder = QStringLiteral("a-rather-long-folder-name-that-goes-on/") +
                           QString(80, QLatin1Char('m')) +
                           QStringLiteral("/and-a-last-folder-name-to-see");
    QDir(dir.path()).mkpath(folder);
    const QString shortPath = Create(QStringLiteral("short.txt"));
    const QString longPath = Create(folder + QStringLiteral("/report.txt"));
    Start();
    ReferenceHost::MainWindow* window = session->GetWindow();
    window->resize(420, 300);
    // The status bar has its final width only once the window is laid out and on screen. The
    // shortening depends on that width, so nothing may be measured before this point.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    session->GetDispatcher()->OpenPath(longPath);
    session->GetDispatcher()->OpenPath(shortPath);
    const auto recent = ShowFileMenu();
    QStatusBar* bar = window->statusBar();

    // Sends the entry's status tip to the window the way hovering does. The short path must pass
    // through unchanged, which shows that shortening depends on the available room and is not
    // applied to all paths.
    recent[0]->showStatusText(window);
    EXPECT_EQ(bar->currentMessage(), shortPath);
    recent[1]->showStatusText(window);
    const QString shown = bar->currentMessage();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(longPath.left(4))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/report.txt"))) << shown.toStdString();
    // Measured in the bar's own font: the shortened text, ellipsis included, has to fit the bar's
    // width in pixels. A limit counted in characters would not prove this.
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->width());
    // The action itself keeps the whole path.
    EXPECT_EQ(recent[1]->statusTip(), longPath);
}

TEST_F(HostSessionTest, choosingAnEntryReopensItsDocument)
{
    const QString first = Create(QStringLiteral("first.txt"));
    const QString second = Create(QStringLiteral("second.txt"));
    Start();
    session->GetDispatcher()->OpenPath(first);
    session->GetDispatcher()->OpenPath(second);
    ReferenceHost::DocumentTabs* tabs = session->GetWindow()->Tabs();
    // Index 0 is removed repeatedly because the remaining tabs move down after each removal. With
    // no tab left, the one found after the trigger can only come from the chosen entry.
    while (tabs->count() > 0)
        tabs->removeTab(0);

    auto recent = ShowFileMenu();
    ASSERT_EQ(recent[1]->statusTip(), first);
    recent[1]->trigger();

    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->PathAt(0), first);
    // Opening through the menu counts as a use: the document moves from the second place to the
    // first.
    recent = ShowFileMenu();
    EXPECT_EQ(recent[0]->statusTip(), first);
}

// Alt+F, then the entry's key: each of the ten entries opens at once.
TEST_F(HostSessionTest, eachOfTenEntriesOpensWithItsOwnKey)
{
    // Eleven documents go into ten places, so doc0 drops out. The newest, doc10, is the first
    // entry with key 1, and the tenth is doc1 with key 0.
    HistorySettings()->SetMaxHistoryItems(10);
    std::vector<QString> documents;
    for (int index = 0; index < 11; ++index)
        documents.push_back(Create(QStringLiteral("doc%1.txt").arg(index)));
    Start();
    for (const QString& document : documents)
        session->GetDispatcher()->OpenPath(document);
    ReferenceHost::DocumentTabs* tabs = session->GetWindow()->Tabs();
    QMenu* menu = session->GetWindow()->FileMenu();
    // The newest first: opening it leaves the order as it is.
    const std::pair<Qt::Key, QString> keys[] = {{Qt::Key_1, documents[10]},
                                                {Qt::Key_0, documents[1]}};
    // The order of the two keys matters. Opening doc1 first would move it to the top, and key 1
    // would then open doc1 in place of doc10.
    for (const auto& [key, opened] : keys) {
        while (tabs->count() > 0)
            tabs->RemoveDocument(0);
        // The menu has to be on screen here, unlike in ShowFileMenu(), because the key is
        // delivered to it and it must be seen to close afterwards.
        menu->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, key);
        ASSERT_EQ(tabs->count(), 1) << key;
        EXPECT_EQ(tabs->PathAt(0), opened) << key;
        EXPECT_FALSE(menu->isVisible()) << key;
    }
}

TEST_F(HostSessionTest, documentsInTheExcludedFolderAreNotListed)
{
    QDir(dir.path()).mkdir(QStringLiteral("excluded"));
    const QString hidden = Create(QStringLiteral("excluded/scratch.txt"));
    Start();
    session->GetDispatcher()->OpenPath(hidden);
    const auto recent = ShowFileMenu();
    // With no entry to show, the placeholder action takes the place of the list. It is visible but
    // disabled, so it informs the user and cannot be chosen.
    EXPECT_FALSE(recent[0]->isVisible());
    EXPECT_TRUE(session->GetWindow()->NoRecentAction()->isVisible());
    EXPECT_FALSE(session->GetWindow()->NoRecentAction()->isEnabled());
}

TEST_F(HostSessionTest, theMouseRestingOnAnEntryShowsItsWholePath)
{
    const QString document = Create(QStringLiteral("notes.txt"));
    Start();
    session->GetDispatcher()->OpenPath(document);
    const auto recent = ShowFileMenu();
    QMenu* menu = session->GetWindow()->FileMenu();
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));

    const QPoint at = menu->actionGeometry(recent[0]).center();
    // The help event is sent directly instead of waiting for the hover delay. It needs the same
    // point twice, in menu and in screen coordinates, and the menu must be open for the geometry
    // of the action to be known.
    QHelpEvent event(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &event);

    EXPECT_FALSE(recent[0]->toolTip().isEmpty());
    EXPECT_EQ(QToolTip::text(), recent[0]->toolTip());
    // The tool tip is shared by the whole application, so it is hidden before the test ends and
    // cannot show up in a later one.
    QToolTip::hideText();
    menu->close();
}

TEST_F(HostSessionTest, historyPropertiesOpensTheModuleDialogOverTheWindow)
{
    Start();
    auto* dialog = OpenHistoryProperties();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
}

TEST_F(HostSessionTest, whatTheModulesDialogChangesIsSaved)
{
    Start();
    auto* dialog = OpenHistoryProperties();
    ASSERT_NE(dialog, nullptr);
    auto* spinBox = dialog->findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
    auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("okButton"));
    ASSERT_NE(spinBox, nullptr);
    ASSERT_NE(ok, nullptr);
    spinBox->setValue(7);
    ok->click();

    // Saved on the history store's own change, queued after the click.
    HostServices::MemoryStateData saved;
    QElapsedTimer timer;
    timer.start();
    // The save arrives through the event loop, so events are processed before each read. Every
    // round must load without an error, including rounds that still see the state before the
    // change. The wait ends at 7 or after 20 seconds, and the check below the loop tells the two
    // apart.
    do {
        QCoreApplication::processEvents();
        ASSERT_EQ(HostKit::StateFile(options.stateFile).Load(saved), QString());
    } while (saved.GetInteger(L"maxHistoryItems") != 7u && timer.elapsed() < 20000);
    EXPECT_EQ(saved.GetInteger(L"maxHistoryItems"), 7u);
}

// Builds the dialog directly, with a callback that saves the session's state, and applies without
// going through a button. The file is read straight afterwards without waiting, so the save must
// be finished when OnApply() returns.
TEST_F(HostSessionTest, preferencesDialogAppliesThePageAndSavesTheState)
{
    Start();
    HostKit::HostApplication& application = session->GetApplication();
    // The guard is passed to the dialog, so it is declared first and outlives it.
    HostKit::FailureGuard guard(application.Messages(), application.Reporter());
    HostKit::HostPreferencesDialog dialog(
        application.Preferences()->GetPages(), guard, [this] { session->SaveState(); },
        session->GetWindow());
    auto* spinBox = dialog.findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
    ASSERT_NE(spinBox, nullptr);
    EXPECT_EQ(spinBox->value(), 4);
    spinBox->setValue(7);
    dialog.OnApply();

    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 7u);
    HostServices::MemoryStateData saved;
    ASSERT_EQ(HostKit::StateFile(options.stateFile).Load(saved), QString());
    EXPECT_EQ(saved.GetInteger(L"maxHistoryItems"), 7u);
    dialog.reject();
}

TEST_F(HostSessionTest, preferencesFromTheMenuOpenOverTheWindowAndOkAppliesThem)
{
    Start();
    ReferenceHost::MainWindow* window = session->GetWindow();
    auto parent = std::make_shared<QWidget*>(nullptr);
    // The dialog runs its own loop inside the action; it is answered there.
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, parent, tries] {
        auto* dialog =
            qobject_cast<HostKit::HostPreferencesDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            *parent = dialog->parentWidget();
            dialog->findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"))->setValue(7);
            dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        }
        // At one tick every 10 ms, 500 tries make about five seconds. After that the poll ends
        // even if no dialog has come up.
        if (dialog != nullptr || ++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
    // The guarded pointer becomes null once the timer has been deleted, so the delete after the
    // trigger does nothing in that case. If the timer still exists, the delete removes it before
    // it can act on a dialog of a later test.
    const QPointer<QTimer> unanswered(poll);
    window->PreferencesAction()->trigger();
    delete unanswered;

    EXPECT_EQ(*parent, window);
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 7u);
}

// Save, Save As and Close are offered only when they can act on the
// current document; their keys follow.
struct CommandsCase
{
    const char* name;
    // A null name skips both the file and the opening, which leaves the window without a current
    // document.
    const char* document; // null: none is open
    QByteArray bytes;
    bool save;
    // Save As and Close share one expected value: both need only an open document, whether or not
    // it can be written back.
    bool others;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type. Without it a failing case would be reported as a dump of the raw bytes of the row.
// The other PrintTo functions serve the same end.
void PrintTo(const CommandsCase& row, std::ostream* out)
{
    *out << row.name;
}

class DocumentCommandsTest : public HostSessionTest,
                             public ::testing::WithParamInterface<CommandsCase>
{
};

TEST_P(DocumentCommandsTest, areOfferedOnlyWhenTheyCanActOnTheCurrentDocument)
{
    const CommandsCase& row = GetParam();
    QString path;
    if (row.document != nullptr) {
        path = dir.path() + QLatin1Char('/') + QLatin1String(row.document);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are written as they stand instead of through Create(), because one row needs
        // content that is not plain ASCII.
        file.write(row.bytes);
    }
    Start();
    if (row.document != nullptr)
        session->GetDispatcher()->OpenPath(path);
    ReferenceHost::MainWindow& window = *session->GetWindow();

    EXPECT_EQ(window.SaveAction()->isEnabled(), row.save);
    EXPECT_EQ(window.SaveAsAction()->isEnabled(), row.others);
    EXPECT_EQ(window.CloseAction()->isEnabled(), row.others);
    // Where Save is greyed for a document, the status bar says why.
    EXPECT_EQ(window.statusBar()->currentMessage().contains(QStringLiteral("read-only")),
              row.document != nullptr && !row.save)
        << window.statusBar()->currentMessage().toStdString();
}

// In the last row the byte 0xE9 is followed by a carriage return, which is not valid UTF-8. That
// document opens, but Save stays off and the status bar mentions read-only, while Save As and
// Close remain available. The row names become part of the test names, so they must be unique and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documents, DocumentCommandsTest,
                         ::testing::Values(CommandsCase{"none", nullptr, {}, false, false},
                                           CommandsCase{"text", "notes.txt", "text\n", true, true},
                                           CommandsCase{"readOnly", "latin1.txt", "caf\xE9\r\n",
                                                        false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostSessionTest, restoreDefaultsReadsTheModulesDefaultsFile)
{
    Start();
    HostKit::HostApplication& application = session->GetApplication();
    HostKit::FailureGuard guard(application.Messages(), application.Reporter());
    // SetUp() leaves the limit at 4, which is also the default, so the test would pass even if
    // nothing were restored. Moving it to 9 before the dialog is built makes the change visible in
    // both the store and the spin box.
    HistorySettings()->SetMaxHistoryItems(9);
    HostKit::HostPreferencesDialog dialog(
        application.Preferences()->GetPages(), guard, [this] { session->SaveState(); },
        session->GetWindow());
    auto* spinBox = dialog.findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
    ASSERT_NE(spinBox, nullptr);
    ASSERT_EQ(spinBox->value(), 9);
    dialog.OnRestoreDefaults();

    // The shipped defaults file beside the module says 4.
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 4u);
    EXPECT_EQ(spinBox->value(), 4);
    dialog.reject();
}

TEST_F(HostSessionTest, helpShowsTheHistoryPreferencesPage)
{
    Start();
    HostKit::HelpService& help = *session->GetApplication().Help();
    ::testing::internal::CaptureStderr();
    help.ShowHelpTopic(L"Client/dl_preferences_history.html");
    // Capturing ends here, directly after the one call of interest, so later output goes to
    // standard error again.
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find(": help: Client/dl_preferences_history.html\n"), std::string::npos)
        << logged;
    ASSERT_NE(help.GetWindow(), nullptr);
    EXPECT_TRUE(help.GetWindow()->isVisible());
    EXPECT_EQ(help.GetWindow()->size(), QSize(560, 480));
    EXPECT_TRUE(help.GetWindow()->toPlainText().contains(QStringLiteral("Clear Recent File List")));
    // Both a page that does not exist and a path that climbs out with ".." are answered with an
    // exception, the second even though it ends in the name of an existing page.
    EXPECT_THROW(help.ShowHelpTopic(L"Client/none.html"), Common::Exception);
    EXPECT_THROW(help.ShowHelpTopic(L"../help/Client/dl_preferences_history.html"),
                 Common::Exception);
}

// Counts the times a widget is hidden.
class HideCounter : public QObject
{
public:
    // Watches the widget as an event filter, so hiding is noticed even when the widget is shown
    // again before the test looks. Install it only after the widget was first shown, to count what
    // follows.
    explicit HideCounter(QWidget* widget) { widget->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        hides += event->type() == QEvent::Hide ? 1 : 0;
        // Returning false passes the event on, so the widget behaves as it would without the
        // counter.
        return false;
    }
};

// Help asked for again while its window is open: the window stays where the
// user put it, without flickering, and comes to the front.
TEST_F(HostSessionTest, helpAskedForAgainStaysWhereItWasPutAndBecomesActive)
{
    Start();
    ReferenceHost::MainWindow* window = session->GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    HostKit::HelpService& service = *session->GetApplication().Help();
    service.ShowHelpTopic(L"Client/dl_preferences_history.html");
    QTextBrowser* help = service.GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    // Moved away from where help first opened, so placing it anew over the window would be seen as
    // a changed position.
    const QPoint put = help->pos() + QPoint(-40, 30);
    help->move(put);
    // The main window is made active again first, and that is waited for. Otherwise help would
    // still be the active window and the last check would prove nothing.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000));
    const HideCounter counter(help);

    service.ShowHelpTopic(L"Client/dl_preferences_history.html");

    EXPECT_EQ(help->pos(), put);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }, 5000));
}

// Where the window help is asked from lies, and the key that closes help.
struct HelpCase
{
    // The placement is a function and not a fixed rectangle because the size of the screen is
    // known only when the test runs.
    const char* name;
    // The asking window's geometry, given the screen's free area.
    std::function<QRect(const QRect&)> place;
    QKeySequence closes;
};

void PrintTo(const HelpCase& row, std::ostream* out)
{
    *out << row.name;
}

class HelpWindowTest : public HostSessionTest, public ::testing::WithParamInterface<HelpCase>
{
};

TEST_P(HelpWindowTest, opensOverTheAskingWindowOnScreenAndClosesByKey)
{
    Start();
    ReferenceHost::MainWindow* window = session->GetWindow();
    const QRect screen = window->screen()->availableGeometry();
    window->setGeometry(GetParam().place(screen));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_F1);

    HostKit::HelpService& service = *session->GetApplication().Help();
    // F1 may take effect a moment after the key, so the test waits until the service has a window.
    // Until help is first asked for, that pointer is null.
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.GetWindow() != nullptr; }, 5000));
    QTextBrowser* help = service.GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect shown = help->frameGeometry();
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y();
    // Centred over the window, pushed in from an edge only as far as it must.
    QRect expected(QPoint(), shown.size());
    expected.moveCenter(window->frameGeometry().center());
    // QRect::right() is left + width - 1, so the + 1 gives the last left position that still fits.
    // On a screen spanning 0 to 799, a frame 560 wide may start at 799 - 560 + 1 = 240 at most.
    // The clamp presumes that the help window is no larger than the free area.
    expected.moveLeft(
        std::clamp(expected.left(), screen.left(), screen.right() - shown.width() + 1));
    expected.moveTop(
        std::clamp(expected.top(), screen.top(), screen.bottom() - shown.height() + 1));
    // A few pixels of difference are allowed, while the check that the frame lies wholly on the
    // screen is exact.
    EXPECT_NEAR(shown.left(), expected.left(), 8);
    EXPECT_NEAR(shown.top(), expected.top(), 8);

    QApplication::setActiveWindow(help);
    QTest::keySequence(help, GetParam().closes);
    EXPECT_TRUE(QTest::qWaitFor([help] { return !help->isVisible(); }, 5000));
}

// Each place forces a push from one edge. Help is 560 by 480, so it needs 280 pixels on either
// side of its centre and 240 above and below. A window 300 wide at the left edge has its centre
// only 150 from that edge, and one 150 high at the top only 75, so plain centring would leave the
// screen. The rows also cover both closing keys.
INSTANTIATE_TEST_SUITE_P(
    Places, HelpWindowTest,
    ::testing::Values(
        HelpCase{"rightEdgeEscape",
                 [](const QRect& s) { return QRect(s.right() - 300, s.top() + 40, 300, 520); },
                 QKeySequence(Qt::Key_Escape)},
        HelpCase{"leftEdgeCtrlW",
                 [](const QRect& s) { return QRect(s.left(), s.top() + 40, 300, 520); },
                 QKeySequence(Qt::CTRL | Qt::Key_W)},
        HelpCase{"topEdge", [](const QRect& s) { return QRect(s.left() + 100, s.top(), 600, 150); },
                 QKeySequence(Qt::Key_Escape)},
        HelpCase{"bottomEdge",
                 [](const QRect& s) { return QRect(s.left() + 100, s.bottom() - 150, 600, 150); },
                 QKeySequence(Qt::Key_Escape)}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST_F(HostSessionTest, withoutTheModuleTheEditorStillWorks)
{
    // Nothing exists at this path, so the module cannot be loaded. Opening documents must still
    // work, while the recent list stays empty and History Properties is disabled.
    options.modulePath = dir.path() + QStringLiteral("/nowhere/RecentorPlugin.so");
    const QString document = Create(QStringLiteral("a.txt"));
    Start();
    session->GetDispatcher()->OpenPath(document);
    const auto recent = ShowFileMenu();

    EXPECT_EQ(session->GetWindow()->Tabs()->count(), 1);
    EXPECT_FALSE(recent[0]->isVisible());
    EXPECT_TRUE(session->GetWindow()->NoRecentAction()->isVisible());
    EXPECT_FALSE(session->GetWindow()->HistoryPropertiesAction()->isEnabled());
}

TEST_F(HostSessionTest, choosingADeletedDocumentDropsItsEntryAndSavesTheHistory)
{
    const QString kept = Create(QStringLiteral("kept.txt"));
    const QString deleted = Create(QStringLiteral("deleted.txt"));
    Start();
    session->GetDispatcher()->OpenPath(kept);
    session->GetDispatcher()->OpenPath(deleted);
    const QString stateFile = options.stateFile;
    // Waits until the state file loads without an error and holds the given number of entries, for
    // at most 20 seconds. Saves are queued, so a single read could come too early.
    const auto savedEntries = [&stateFile](size_t count) {
        return QTest::qWaitFor(
            [&stateFile, count] {
                HostServices::MemoryStateData saved;
                return HostKit::StateFile(stateFile).Load(saved).isEmpty() &&
                       saved.GetStringList(L"MRUHistoryItems").size() == count;
            },
            20000);
    };
    // Waiting for two entries first matters: a save made after only the first document was opened
    // would also hold one entry, and the final check for one could then pass without the removal.
    ASSERT_TRUE(savedEntries(2));
    QFile::remove(deleted);
    ReferenceHost::DocumentTabs* tabs = session->GetWindow()->Tabs();
    // The tabs are emptied so that choosing the entry has to go to the disk, where the file no
    // longer exists, and cannot just bring an open tab to the front.
    while (tabs->count() > 0)
        tabs->removeTab(0);

    // The menu is built from the history alone: the entry is still offered.
    auto recent = ShowFileMenu();
    ASSERT_EQ(recent[0]->statusTip(), deleted);
    recent[0]->trigger();

    recent = ShowFileMenu();
    EXPECT_EQ(recent[0]->statusTip(), kept);
    EXPECT_FALSE(recent[1]->isVisible());
    // Saved on the history store's own change, queued after the click.
    EXPECT_TRUE(savedEntries(1));
}

TEST_F(HostSessionTest, theStatusBarSaysWhyAnExcludedDocumentIsNotListed)
{
    QDir(dir.path()).mkdir(QStringLiteral("excluded"));
    const QString listed = Create(QStringLiteral("listed.txt"));
    const QString scratch = Create(QStringLiteral("excluded/scratch.txt"));
    Start();
    QStatusBar* statusBar = session->GetWindow()->statusBar();

    session->GetDispatcher()->OpenPath(listed);
    EXPECT_EQ(statusBar->currentMessage(), QString());
    session->GetDispatcher()->OpenPath(scratch);
    // The message names the folder from the options, so the user learns which setting kept the
    // document out. The listed document before it left the status bar empty, so the text can only
    // come from this one.
    EXPECT_EQ(statusBar->currentMessage(),
              QStringLiteral("Not added to recent documents: inside the excluded folder ") +
                  options.excludedLocation);
}

// Pages the help window down through the window system, where a modal
// dialog's blocking would drop the key.
bool HelpScrolls(QTextBrowser* help)
{
    // The window is made small so that the page is longer than the view and there is something to
    // scroll. The caller's help window keeps this size afterwards.
    help->resize(220, 120);
    QScrollBar* bar = help->verticalScrollBar();
    bar->setValue(0);
    QTest::keyClick(help->windowHandle(), Qt::Key_PageDown);
    return bar->value() > 0;
}

TEST_F(HostSessionTest, helpCanBeReadWhileAModalDialogIsOpenAndStaysAfterIt)
{
    Start();
    HostKit::HelpService& help = *session->GetApplication().Help();
    {
        QDialog dialog(session->GetWindow());
        // Shown with show() and not exec(), so the test keeps control while the dialog blocks
        // input to other windows. Help opened during that time must be exempt from the blocking.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        help.ShowHelpTopic(L"Client/dl_preferences_history.html");
        ASSERT_NE(help.GetWindow(), nullptr);
        EXPECT_TRUE(HelpScrolls(help.GetWindow()));
        dialog.reject();
    }
    // The dialog was destroyed at the end of the block. Help that had been made its child would
    // have gone with it.
    ASSERT_NE(help.GetWindow(), nullptr);
    EXPECT_TRUE(help.GetWindow()->isVisible());
}

TEST_F(HostSessionTest, f1InHistoryPropertiesShowsTheHistoryHelpAboveTheDialog)
{
    Start();
    auto* dialog = OpenHistoryProperties();
    ASSERT_NE(dialog, nullptr);
    // F1 is a shortcut of the dialog's window: it must be the active one.
    QApplication::setActiveWindow(dialog);
    QTest::keyClick(dialog, Qt::Key_F1);

    QTextBrowser* help = session->GetApplication().Help()->GetWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Only the end of the address is compared, because its beginning depends on where the help
    // files are found.
    EXPECT_TRUE(
        help->source().toString().endsWith(QStringLiteral("Client/dl_preferences_history.html")));
    EXPECT_TRUE(HelpScrolls(help));
    dialog->reject();
}

// Clicks `answer` in the next message box once it is up, noting its text
// in `asked`; a hang guard gives up after a few seconds. The poll is
// returned for a test that expects no box to stop it.
QPointer<QTimer> AnswerNextMessageBox(QMessageBox::StandardButton answer,
                                      std::shared_ptr<QString> asked = nullptr)
{
    // Arm this before the action that opens the box, since that action does not return until the
    // box is answered. The timer fires inside the box's own loop, clicks there and so lets the
    // action go on.
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, asked, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && asked != nullptr)
            *asked = box->text();
        // A box without the wanted button is not clicked, but it still ends the poll. Its text is
        // noted either way, so the test can tell which question came up.
        if (box != nullptr && box->button(answer) != nullptr)
            box->button(answer)->click();
        // Stopped at once: a deletion asked for inside the box's own loop
        // may wait, and the poll must not answer a later box.
        if (box != nullptr || ++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
    // The guarded pointer is null after the timer has deleted itself, so a caller may delete it in
    // either case. One that ignores it relies on a box appearing or on the limit of 500 ticks,
    // about five seconds.
    return poll;
}

struct SeenBox
{
    // The defaults, no icon and an empty text, are what a test finds when no box came up, so its
    // comparisons fail and do not pass by chance.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

// Notes the next message box once it is up and closes it with OK.
void CloseNextMessageBox(std::shared_ptr<SeenBox> seen)
{
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, seen, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            // Icon and text are read before the click, because the click closes the box and it may
            // be gone afterwards.
            seen->icon = box->icon();
            seen->text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
        if (box != nullptr || ++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

struct GoneCase
{
    const char* name;
    // Removes the document, or its whole folder.
    bool folderToo;
    QMessageBox::Icon icon;
    const char* says;
    // Whether the first entry is still visible once the message has been closed.
    bool kept;
};

void PrintTo(const GoneCase& row, std::ostream* out)
{
    *out << row.name;
}

class GoneDocumentTest : public HostSessionTest, public ::testing::WithParamInterface<GoneCase>
{
};

// The document is opened, closed and then removed from disk, alone or together with its folder.
// Choosing its entry must explain what happened, and the entry survives only when the whole folder
// is missing.
TEST_P(GoneDocumentTest, choosingItsEntrySaysWhatBecameOfTheEntry)
{
    options.logMessages = false;
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const QString document = Create(QStringLiteral("folder/gone.txt"));
    Start();
    session->GetDispatcher()->OpenPath(document);
    // Closed before the removal, so the entry has to open the file again.
    session->GetWindow()->Tabs()->RemoveDocument(0);
    if (GetParam().folderToo)
        QDir(dir.path() + QStringLiteral("/folder")).removeRecursively();
    else
        QFile::remove(document);

    const auto seen = std::make_shared<SeenBox>();
    CloseNextMessageBox(seen);
    // The trigger returns only after the poll has closed the box, so the noted text is complete on
    // the next line.
    ShowFileMenu()[0]->trigger();

    EXPECT_EQ(seen->icon, GetParam().icon);
    EXPECT_TRUE(seen->text.contains(QLatin1String(GetParam().says))) << seen->text.toStdString();
    EXPECT_EQ(ShowFileMenu()[0]->isVisible(), GetParam().kept);
}

// A folder that still exists without the file means that the document is gone: the entry is
// dropped with a plain notice. A missing folder may come back as a whole, so it is reported as an
// error and the entry stays.
INSTANTIATE_TEST_SUITE_P(
    Gone, GoneDocumentTest,
    ::testing::Values(GoneCase{"documentDeleted", false, QMessageBox::Information,
                               "was removed from the recent documents", false},
                      GoneCase{"folderMissing", true, QMessageBox::Critical,
                               "is missing as a whole, so the entry was kept", true}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

// File > Preferences as the user drives it, over a full history of ten.
class PreferencesDialogTest : public HostSessionTest
{
protected:
    // The order of the steps matters. The message mode is set before the session starts, the limit
    // is raised to 10 before ten documents are opened, or only four would stay, and the dialog is
    // built last, so it starts from a full history and a spin box showing 10.
    void SetUp() override
    {
        HostSessionTest::SetUp();
        // Questions are answered by the test, in real message boxes.
        options.logMessages = false;
        Start();
        HistorySettings()->SetMaxHistoryItems(10);
        for (int index = 0; index < 10; ++index)
            session->GetDispatcher()->OpenPath(Create(QStringLiteral("doc%1.txt").arg(index)));
        HostKit::HostApplication& application = session->GetApplication();
        guard =
            std::make_unique<HostKit::FailureGuard>(application.Messages(), application.Reporter());
        dialog = std::make_unique<HostKit::HostPreferencesDialog>(
            application.Preferences()->GetPages(), *guard, [this] { session->SaveState(); },
            session->GetWindow());
        dialog->show();
        spinBox = dialog->findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so tests may use the
        // spin box without checking it.
        ASSERT_NE(spinBox, nullptr);
    }

    // Gives null when the box has no such button.
    QPushButton* Button(QDialogButtonBox::StandardButton which) const
    {
        return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))->button(which);
    }

    // Reads the file once without waiting, so it tells what had been saved by the time of the
    // call. The load is checked with EXPECT because the ASSERT macros can only be used in
    // functions that return nothing.
    size_t SavedEntryCount() const
    {
        HostServices::MemoryStateData saved;
        EXPECT_EQ(HostKit::StateFile(options.stateFile).Load(saved), QString());
        return saved.GetStringList(L"MRUHistoryItems").size();
    }

    // The dialog uses the guard and is therefore declared after it and destroyed before it. Both
    // go before the session, which belongs to the base class.
    std::unique_ptr<HostKit::FailureGuard> guard;
    std::unique_ptr<HostKit::HostPreferencesDialog> dialog;
    // Owned by the dialog and valid only as long as the dialog exists.
    QSpinBox* spinBox = nullptr;
};

// Declared ahead because the two types need each other: a case holds functions that take the
// fixture, and the fixture is parameterized by the case.
class CancelTest;

struct CancelCase
{
    const char* name;
    std::function<void(CancelTest&)> edit;
    std::function<void(QDialog&)> close;
    // The limit and the number of entries expected after closing. The entries are checked both in
    // the store and in the saved file, so the two must agree.
    std::uint32_t maximum;
    std::uint32_t entries;
};

void PrintTo(const CancelCase& row, std::ostream* out)
{
    *out << row.name;
}

class CancelTest : public PreferencesDialogTest, public ::testing::WithParamInterface<CancelCase>
{
public:
    // The steps are public static members so that the table of cases can name them. Through the
    // CancelTest reference they can still reach the protected members of the base fixture.
    static void RestoreDefaults(CancelTest& test)
    {
        test.Button(QDialogButtonBox::RestoreDefaults)->click();
    }
    // Leaves two layers of change: the applied 7, which must stay, and the defaults with their
    // limit of 4 on top, which closing must undo. The expected result is therefore 7 and 7,
    // neither the 10 from before the dialog nor 4.
    static void ApplySeven(CancelTest& test)
    {
        test.spinBox->setValue(7);
        test.Button(QDialogButtonBox::Apply)->click();
        RestoreDefaults(test);
    }
    static void ConfirmClear(CancelTest& test)
    {
        // Armed before the click, because the confirmation box blocks inside it. The confirmed
        // deletion is final: after Cancel the limit is back at 10, but there are 0 entries.
        AnswerNextMessageBox(QMessageBox::Yes);
        test.dialog->findChild<QPushButton*>(QStringLiteral("clearMRUListButton"))->click();
        RestoreDefaults(test);
    }
    static void CancelButton(QDialog& dialog)
    {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))
            ->button(QDialogButtonBox::Cancel)
            ->click();
    }
    static void Escape(QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }
    static void CloseWindow(QDialog& dialog) { dialog.close(); }
};

// Whichever way the dialog is closed, it must go back to the last state that was applied or
// confirmed. Restoring the defaults sets the limit to 4, so finding ten entries afterwards also
// shows that none were lost on the way.
TEST_P(CancelTest, returnsTheHistoryToItsLastKeptState)
{
    GetParam().edit(*this);
    GetParam().close(*dialog);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), GetParam().maximum);
    EXPECT_EQ(HistorySettings()->GetItemCount(), GetParam().entries);
    EXPECT_EQ(SavedEntryCount(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, CancelTest,
    ::testing::Values(CancelCase{"restoreDefaultsThenCancel", CancelTest::RestoreDefaults,
                                 CancelTest::CancelButton, 10, 10},
                      CancelCase{"restoreDefaultsThenEscape", CancelTest::RestoreDefaults,
                                 CancelTest::Escape, 10, 10},
                      CancelCase{"restoreDefaultsThenCloseTheWindow", CancelTest::RestoreDefaults,
                                 CancelTest::CloseWindow, 10, 10},
                      CancelCase{"whatWasAppliedStays", CancelTest::ApplySeven,
                                 CancelTest::CancelButton, 7, 7},
                      CancelCase{"aConfirmedClearStaysDeleted", CancelTest::ConfirmClear,
                                 CancelTest::CancelButton, 10, 0}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// Another plug-in whose state can be read only now and then.
class FlakyStatePlugin : public Oru::PluginBase, public Oru::IState
{
public:
    const std::wstring& GetId() const override { return id; }
    void SaveState(boost::shared_ptr<Oru::IStateData> data) override
    {
        // The counter goes up even when the call fails, so odd calls throw and even ones succeed:
        // the first throws, the second writes 2, the third throws again.
        if (++saves % 2 == 1)
            throw Common::Exception(L"the state is not ready");
        data->SetInteger(L"flaky", static_cast<std::uint32_t>(saves), true);
    }
    // Only counts, so that a test can show that no state was handed back.
    void RestoreState(boost::shared_ptr<Oru::IStateData>) override { ++restores; }

    int restores = 0;

private:
    const std::wstring id = L"Test.plugin.FlakyState";
    int saves = 0;
};

TEST_F(HostSessionTest, cancelLeavesAStateThatCouldNotBeReadAlone)
{
    Start();
    // The limit 9 and the six entries both differ from what the default limit of 4 allows, so an
    // undo that brings back only one of them is noticed.
    HistorySettings()->SetMaxHistoryItems(9);
    for (int index = 0; index < 6; ++index)
        session->GetDispatcher()->OpenPath(Create(QStringLiteral("doc%1.txt").arg(index)));
    HostKit::HostApplication& application = session->GetApplication();
    // The test keeps its own reference, so the counter can be read after the dialog is gone.
    auto flaky = boost::make_shared<FlakyStatePlugin>();
    application.Preferences()->GetPages().AddPlugin(flaky);
    HostKit::FailureGuard guard(application.Messages(), application.Reporter());
    {
        HostKit::HostPreferencesDialog dialog(
            application.Preferences()->GetPages(), guard, [this] { session->SaveState(); },
            session->GetWindow());
        dialog.OnRestoreDefaults();
        ASSERT_EQ(HistorySettings()->GetMaxHistoryItems(), 4u);
        dialog.reject();
    }

    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 9u);
    EXPECT_EQ(HistorySettings()->GetItemCount(), 6u);
    // The first read of this plug-in throws, so at that point there is no earlier state to go back
    // to. Cancel must not hand it anything, and its failure must not keep the history from being
    // put back.
    EXPECT_EQ(flaky->restores, 0);
}

// The pages' names in a narrow column left of the page, the buttons below.
TEST_F(PreferencesDialogTest, thePageListIsANarrowColumnBesideThePage)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const auto* list = dialog->findChild<QListWidget*>(QStringLiteral("pageList"));
    // An empty name matches any name, so this takes the first stacked widget directly inside the
    // dialog.
    const auto* page = dialog->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(page, nullptr);
    const QRect listArea = list->geometry();
    const QRect pageArea = page->geometry();

    EXPECT_LE(listArea.width(), 160);
    EXPECT_LT(listArea.right(), pageArea.left());
    EXPECT_GT(pageArea.width(), listArea.width());
    // A button's own position is relative to the button box, so it is mapped to the dialog before
    // it is compared with the list and the page.
    EXPECT_GT(Button(QDialogButtonBox::Ok)->mapTo(dialog.get(), QPoint(0, 0)).y(),
              std::max(listArea.bottom(), pageArea.bottom()));
}

// Applying makes the new value the one later edits are compared with, so the button goes off again
// although the number differs from the one the dialog opened with.
TEST_F(PreferencesDialogTest, applyIsOfferedOnlyOnceSomethingChanged)
{
    EXPECT_FALSE(Button(QDialogButtonBox::Apply)->isEnabled());
    spinBox->setValue(6);
    EXPECT_TRUE(Button(QDialogButtonBox::Apply)->isEnabled());
    Button(QDialogButtonBox::Apply)->click();
    EXPECT_FALSE(Button(QDialogButtonBox::Apply)->isEnabled());
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 6u);
}

// The note a spin box shows, just under it, when its text was not a number
// it takes; it stays long enough to be read.
void ExpectRangeNotice(const QWidget& dialog)
{
    // A failed ASSERT in here leaves only this helper; the calling test goes on with its next
    // statement.
    const auto* notice = dialog.findChild<QLabel*>(QStringLiteral("typedNumberNotice"));
    ASSERT_NE(notice, nullptr);
    const auto* spinBox = dialog.findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
    QTest::qWait(300);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("Enter a number from 1 to 10."));
    // The note is compared in screen coordinates, which is what pos() gives for a window of its
    // own. Its corner must meet the lower left corner of the spin box.
    EXPECT_EQ(notice->pos(), spinBox->mapToGlobal(QPoint(0, spinBox->height())));
}

TEST_F(HostSessionTest, aTypedZeroInHistoryPropertiesPutsTheLastValueBackAndSaysTheRange)
{
    Start();
    auto* dialog = OpenHistoryProperties();
    ASSERT_NE(dialog, nullptr);
    auto* spinBox = dialog->findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
    ASSERT_NE(spinBox, nullptr);
    // The value 2 is set but not yet applied, so putting the last value back means 2 and not the
    // stored 4. The click on Apply then stores that 2.
    spinBox->setValue(2);
    spinBox->selectAll();
    // The text was selected, so the key replaces it and the box reads "0". A typed number outside
    // the range can therefore stand in the text until it is taken.
    QTest::keyClick(spinBox, Qt::Key_0);
    ASSERT_EQ(spinBox->text(), QStringLiteral("0"));
    dialog->findChild<QPushButton*>(QStringLiteral("applyButton"))->click();

    EXPECT_EQ(spinBox->text(), QStringLiteral("2"));
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 2u);
    ExpectRangeNotice(*dialog);
    dialog->reject();
}

TEST_F(PreferencesDialogTest, f1ShowsTheHelpOfThePageShown)
{
    QApplication::setActiveWindow(dialog.get());
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    // A button's shortcut clicks it the animated way, a moment later.
    HostKit::HelpService& service = *session->GetApplication().Help();
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.GetWindow() != nullptr; }, 5000));
    QTextBrowser* help = service.GetWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(
        help->source().toString().endsWith(QStringLiteral("Client/dl_preferences_history.html")));
}

class TypedNumberTest;

// How a typed number is taken: a button, leaving the box, Enter.
struct TypedCase
{
    const char* name;
    std::function<void(TypedNumberTest&)> take;
};

void PrintTo(const TypedCase& row, std::ostream* out)
{
    *out << row.name;
}

class TypedNumberTest : public PreferencesDialogTest,
                        public ::testing::WithParamInterface<TypedCase>
{
public:
    // Three ways in which typing is finished. Tab moves the focus away without pressing a button,
    // so the check of the text cannot depend on a click.
    static void ClickApply(TypedNumberTest& test) { test.Button(QDialogButtonBox::Apply)->click(); }
    static void Tab(TypedNumberTest& test) { QTest::keyClick(test.spinBox, Qt::Key_Tab); }
    static void Enter(TypedNumberTest& test) { QTest::keyClick(test.spinBox, Qt::Key_Return); }
};

// The history is full here, so raising the typed 0 to the lowest allowed limit, 1, would delete
// nine of the ten entries. The number must be rejected and the previous 10 put back, with nothing
// removed.
TEST_P(TypedNumberTest, outOfRangePutsTheLastValueBackSaysTheRangeAndKeepsTheHistory)
{
    QApplication::setActiveWindow(dialog.get());
    spinBox->setFocus();
    spinBox->selectAll();
    QTest::keyClick(spinBox, Qt::Key_0);
    ASSERT_EQ(spinBox->text(), QStringLiteral("0"));
    GetParam().take(*this);

    EXPECT_EQ(spinBox->text(), QStringLiteral("10"));
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 10u);
    EXPECT_EQ(HistorySettings()->GetItemCount(), 10u);
    ExpectRangeNotice(*dialog);
    // Enter would close the dialog after a valid number; after a rejected one it has to stay open
    // so that the note can be read.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PreferencesDialogTest, aValidTypedNumberAndEnterApplyItAndClose)
{
    QApplication::setActiveWindow(dialog.get());
    spinBox->setFocus();
    spinBox->selectAll();
    QTest::keyClick(spinBox, Qt::Key_7);
    QTest::keyClick(spinBox, Qt::Key_Return);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TypedNumberTest,
                         ::testing::Values(TypedCase{"applyButton", TypedNumberTest::ClickApply},
                                           TypedCase{"tabAway", TypedNumberTest::Tab},
                                           TypedCase{"enter", TypedNumberTest::Enter}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) {
                             return std::string(info.param.name);
                         });

// Both dialogs driven by keys alone: the count has the focus when the dialog
// opens, its label leads to it, and Alt+A applies what was typed.
enum class CountDialog
{
    HistoryProperties,
    Preferences
};

class DialogKeyboardTest : public HostSessionTest, public ::testing::WithParamInterface<CountDialog>
{
protected:
    // Starts the session and opens the dialog the parameter names. History Properties belongs to
    // the main window and may come back as null, while the preferences dialog is owned by this
    // fixture. Callers use both through the common base class.
    QDialog* Open()
    {
        Start();
        if (GetParam() == CountDialog::HistoryProperties)
            return OpenHistoryProperties();
        HostKit::HostApplication& application = session->GetApplication();
        guard =
            std::make_unique<HostKit::FailureGuard>(application.Messages(), application.Reporter());
        preferences = std::make_unique<HostKit::HostPreferencesDialog>(
            application.Preferences()->GetPages(), *guard, [this] { session->SaveState(); },
            session->GetWindow());
        preferences->show();
        return preferences.get();
    }

    std::unique_ptr<HostKit::FailureGuard> guard;
    std::unique_ptr<HostKit::HostPreferencesDialog> preferences;
};

TEST_P(DialogKeyboardTest, typingAtOnceAndAltAApplyTheCount)
{
    QDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QApplication::setActiveWindow(dialog);
    auto* spinBox = dialog->findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
    ASSERT_NE(spinBox, nullptr);
    // The label must name the spin box as its buddy, since that is what makes the label's key move
    // the focus there.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("label"))->buddy(), spinBox);

    // The keys go to whatever has the focus and not to the spin box directly. This way the test
    // fails if the dialog opens with the focus elsewhere.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Removes one character and types another, so "4" becomes "" and then "7". It relies on the
    // one-digit limit from SetUp(); with 10 the result would be "17".
    QTest::keyClick(focused, Qt::Key_End);
    QTest::keyClick(focused, Qt::Key_Backspace);
    QTest::keyClick(focused, Qt::Key_7);
    EXPECT_EQ(spinBox->text(), QStringLiteral("7"));
    QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);

    // The button reacts to its key with a short delay, so the new limit is waited for. Apply
    // leaves the dialog open.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return HistorySettings()->GetMaxHistoryItems() == 7u; }, 5000));
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeyboardTest,
                         ::testing::Values(CountDialog::HistoryProperties,
                                           CountDialog::Preferences),
                         [](const auto& info) {
                             return std::string(info.param == CountDialog::HistoryProperties
                                                    ? "historyProperties"
                                                    : "preferences");
                         });

TEST_F(HostSessionTest, theWindowTitleNamesTheDocumentAndMarksUnsavedEdits)
{
    const QString document = Create(QStringLiteral("letter.txt"));
    Start();
    ReferenceHost::MainWindow* window = session->GetWindow();
    // The title is read from the native window, where Qt has already replaced its placeholder for
    // unsaved changes. The widget's own title property would still contain the placeholder.
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("Recentor Reference Host"));
    session->GetDispatcher()->OpenPath(document);
    EXPECT_EQ(window->windowHandle()->title(),
              QStringLiteral("letter.txt \u2014 Recentor Reference Host"));
    window->Tabs()->findChild<QPlainTextEdit*>()->insertPlainText(QStringLiteral("more "));
    EXPECT_EQ(window->windowHandle()->title(),
              QStringLiteral("letter.txt* \u2014 Recentor Reference Host"));
    // Qt's own marker for the modified flag, as part of a name, stays literal.
    session->GetDispatcher()->OpenPath(Create(QStringLiteral("draft[*].txt")));
    EXPECT_EQ(window->windowHandle()->title(),
              QStringLiteral("draft[*].txt \u2014 Recentor Reference Host"));
}

struct QuitCase
{
    const char* name;
    QMessageBox::StandardButton answer;
    bool quits;
    QByteArray onDisk;
    // True unless a row says otherwise, so only the row without unsaved text has to give it.
    bool edited = true;
};

void PrintTo(const QuitCase& row, std::ostream* out)
{
    *out << row.name;
}

class QuitPromptTest : public HostSessionTest, public ::testing::WithParamInterface<QuitCase>
{
};

TEST_P(QuitPromptTest, offersSaveDiscardAndCancel)
{
    options.logMessages = false;
    // The edited document is behind an unchanged one, which is in front.
    const QString other = Create(QStringLiteral("other.txt"));
    const QString document = Create(QStringLiteral("draft.txt"));
    Start();
    session->GetDispatcher()->OpenPath(other);
    session->GetDispatcher()->OpenPath(document);
    ReferenceHost::DocumentTabs* tabs = session->GetWindow()->Tabs();
    if (GetParam().edited)
        qobject_cast<QPlainTextEdit*>(tabs->widget(tabs->IndexOf(document)))
            ->insertPlainText(QStringLiteral("edited\n"));
    // Brings the unchanged document to the front, so the prompt must look at all tabs and not only
    // at the current one.
    tabs->setCurrentIndex(tabs->IndexOf(other));

    auto asked = std::make_shared<QString>();
    const QPointer<QTimer> poll = AnswerNextMessageBox(GetParam().answer, asked);
    // Returns false when the window refuses to close, which is how Cancel is recognized. The box
    // is answered inside this call.
    const bool closed = session->GetWindow()->close();
    if (closed) {
        // The session ends the application's loop; run it until then.
        QTimer guard;
        // Ends the loop after five seconds if the session does not. If the guard is still active
        // when exec() returns, it never fired and the session quit by itself.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
        guard.start(5000);
        QCoreApplication::exec();
        EXPECT_TRUE(guard.isActive()) << "the session did not quit";
    }

    EXPECT_EQ(closed, GetParam().quits);
    // Without unsaved text no box comes up to stop the poll, so it is removed here before it can
    // answer a box of a later test. Otherwise the pointer may already be null, and deleting null
    // does nothing.
    delete poll;
    if (GetParam().edited)
        EXPECT_TRUE(asked->startsWith(QStringLiteral("1 document"))) << asked->toStdString();
    else
        EXPECT_TRUE(asked->isEmpty()) << asked->toStdString();
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), GetParam().onDisk);
}

// New text is inserted at the start of the document, so saving gives "edited\ntext\n", while
// Discard and Cancel both leave "text\n" on disk. They differ only in whether the window closes.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitPromptTest,
    ::testing::Values(QuitCase{"save", QMessageBox::Save, true, "edited\ntext\n"},
                      QuitCase{"discard", QMessageBox::Discard, true, "text\n"},
                      QuitCase{"cancel", QMessageBox::Cancel, false, "text\n"},
                      // Nothing to ask: a box would be answered Cancel.
                      QuitCase{"unchanged", QMessageBox::Cancel, true, "text\n", false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// Answers each message box in turn with the next of `answers`.
void AnswerMessageBoxes(QList<QMessageBox::StandardButton> answers)
{
    auto* poll = new QTimer;
    // Answers are used from the front, and one stays pending until a box offering that button
    // appears. The order of the list must therefore match the order of the questions. The limit of
    // 1000 ticks is about ten seconds, since two boxes may have to come up.
    auto pending = std::make_shared<QList<QMessageBox::StandardButton>>(std::move(answers));
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, pending, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->button(pending->front()) != nullptr)
            box->button(pending->takeFirst())->click();
        if (pending->isEmpty() || ++*tries > 1000)
            poll->deleteLater();
    });
    poll->start(10);
}

// Quitting with Save while another program replaced the document: the
// question whether to overwrite it decides, and "no" keeps the host open.
struct ReplacedCase
{
    const char* name;
    QMessageBox::StandardButton overwrite;
    bool quits;
    QByteArray onDisk;
};

void PrintTo(const ReplacedCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReplacedAtQuitTest : public HostSessionTest,
                           public ::testing::WithParamInterface<ReplacedCase>
{
};

TEST_P(ReplacedAtQuitTest, overwritesOnlyWhenTheUserSaysSo)
{
    options.logMessages = false;
    const QString document = Create(QStringLiteral("draft.txt"));
    Start();
    session->GetDispatcher()->OpenPath(document);
    session->GetWindow()->Tabs()->findChild<QPlainTextEdit*>()->insertPlainText(
        QStringLiteral("edited\n"));
    const QString theirs = Create(QStringLiteral("theirs.txt"));
    // The replacement holds the same bytes as the original, "text\n", so comparing contents would
    // not reveal it. The host must notice by other means that this is no longer the file it
    // opened.
    ASSERT_TRUE(QFile::remove(document) && QFile::rename(theirs, document));

    // The first answer goes to the prompt about unsaved text, the second to the question whether
    // to overwrite the replaced file.
    AnswerMessageBoxes({QMessageBox::Save, GetParam().overwrite});
    const bool closed = session->GetWindow()->close();
    if (closed) {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
        guard.start(5000);
        QCoreApplication::exec();
        EXPECT_TRUE(guard.isActive()) << "the session did not quit";
    }

    EXPECT_EQ(closed, GetParam().quits);
    // When the user declines, the text has not been written anywhere, so the tab must still count
    // as modified.
    EXPECT_EQ(session->GetWindow()->Tabs()->IsModified(0), !GetParam().quits);
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), GetParam().onDisk);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplacedAtQuitTest,
    ::testing::Values(ReplacedCase{"overwrite", QMessageBox::Yes, true, "edited\ntext\n"},
                      ReplacedCase{"keepTheirs", QMessageBox::No, false, "text\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three ways to close a document; each closes `draft.txt`, the first
// tab, which is not the current tab when its own close button is used.
enum class CloseWay
{
    TabButton,
    CtrlW,
    FileMenu
};

std::string CloseWayName(CloseWay way)
{
    switch (way) {
    case CloseWay::TabButton:
        return "tabButton";
    case CloseWay::CtrlW:
        return "ctrlW";
    case CloseWay::FileMenu:
        // The last way leaves the switch for the final return, so the function returns a name on
        // every path.
        break;
    }
    return "fileMenu";
}

struct CloseAnswer
{
    const char* name;
    bool edited;
    // Not used when there is no edit, because no poll is started in that case.
    QMessageBox::StandardButton answer;
    bool closes;
    QByteArray onDisk;
};

class CloseDocumentTest : public HostSessionTest,
                          public ::testing::WithParamInterface<std::tuple<CloseWay, CloseAnswer>>
{
protected:
    static void Close(ReferenceHost::MainWindow& window, CloseWay way, int index)
    {
        switch (way) {
        case CloseWay::TabButton:
            // Makes the other of the two tabs current: for index 0 that is 1 - 0 = 1. The close
            // button must then close its own tab and not the current one. This works only with
            // exactly two tabs, which the test checks beforehand.
            window.Tabs()->setCurrentIndex(1 - index);
            qobject_cast<QAbstractButton*>(
                window.Tabs()->tabBar()->tabButton(index, QTabBar::RightSide))
                ->click();
            return;
        case CloseWay::CtrlW:
            window.Tabs()->setCurrentIndex(index);
            // Ctrl+W is a window shortcut, so the window must be the active one to receive it.
            QApplication::setActiveWindow(&window);
            QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
            return;
        case CloseWay::FileMenu:
            window.Tabs()->setCurrentIndex(index);
            window.CloseAction()->trigger();
            return;
        }
    }
};

TEST_P(CloseDocumentTest, closesTheDocumentOnlyWhenNothingUnsavedIsLost)
{
    const CloseWay way = std::get<0>(GetParam());
    const CloseAnswer row = std::get<1>(GetParam());
    options.logMessages = false;
    const QString other = Create(QStringLiteral("other.txt"));
    const QString draft = Create(QStringLiteral("draft.txt"));
    Start();
    session->GetDispatcher()->OpenPath(draft);
    session->GetDispatcher()->OpenPath(other);
    ReferenceHost::MainWindow& window = *session->GetWindow();
    ReferenceHost::DocumentTabs* tabs = window.Tabs();
    const int index = tabs->IndexOf(draft);
    ASSERT_EQ(tabs->count(), 2);
    ASSERT_EQ(index, 0);
    if (row.edited) {
        auto* editor = qobject_cast<QPlainTextEdit*>(tabs->widget(index));
        // Puts the edit ahead of the existing line, which makes the saved bytes "edited\ntext\n".
        editor->moveCursor(QTextCursor::Start);
        editor->insertPlainText(QStringLiteral("edited\n"));
        AnswerNextMessageBox(row.answer);
    }

    Close(window, way, index);

    const bool closes = row.closes;
    // Compares what happened with what is expected. When the document should close, this waits for
    // up to five seconds; for Cancel it is true at once as long as the tab is still there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tabs->IndexOf(draft) < 0) == closes; }, 5000));
    EXPECT_EQ(tabs->count(), row.closes ? 1 : 2);
    EXPECT_GE(tabs->IndexOf(other), 0);
    QFile file(draft);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), row.onDisk);
}

// Combines three ways with four answers into twelve tests, named for example "tabButton_save".
INSTANTIATE_TEST_SUITE_P(
    Ways, CloseDocumentTest,
    ::testing::Combine(
        ::testing::Values(CloseWay::TabButton, CloseWay::CtrlW, CloseWay::FileMenu),
        ::testing::Values(CloseAnswer{"unchanged", false, QMessageBox::NoButton, true, "text\n"},
                          CloseAnswer{"save", true, QMessageBox::Save, true, "edited\ntext\n"},
                          CloseAnswer{"discard", true, QMessageBox::Discard, true, "text\n"},
                          CloseAnswer{"cancel", true, QMessageBox::Cancel, false, "text\n"})),
    [](const auto& info) {
        return CloseWayName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// Chooses `path` in the next file dialog once it is up, or cancels the
// dialog when `path` is empty.
void AnswerNextFileDialog(const QString& path)
{
    // Like the message box polls, this must be armed before the action that opens the dialog. The
    // path is copied into the lambda because the timer runs after this function has returned.
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, path, tries] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && path.isEmpty()) {
            dialog->reject();
        } else if (dialog != nullptr) {
            // The accept() that follows is called through QDialog because QFileDialog declares it
            // protected. The call is virtual, so the file dialog's version still runs.
            dialog->selectFile(path);
            // The dialog's own check of the name runs, as on Save.
            static_cast<QDialog*>(dialog)->accept();
        }
        if (dialog != nullptr || ++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

struct SaveAsCase
{
    const char* name;
    bool chosen; // false: the file dialog is cancelled
};

void PrintTo(const SaveAsCase& row, std::ostream* out)
{
    *out << row.name;
}

class SaveAsTest : public HostSessionTest, public ::testing::WithParamInterface<SaveAsCase>
{
};

TEST_P(SaveAsTest, writesTheEditedTextOnlyWhereTheUserChose)
{
    const QString document = Create(QStringLiteral("draft.txt"));
    const QString copy = dir.path() + QStringLiteral("/copy.txt");
    Start();
    session->GetDispatcher()->OpenPath(document);
    ReferenceHost::MainWindow& window = *session->GetWindow();
    ReferenceHost::DocumentTabs* tabs = window.Tabs();
    qobject_cast<QPlainTextEdit*>(tabs->widget(0))->insertPlainText(QStringLiteral("edited\n"));
    ShowFileMenu();

    AnswerNextFileDialog(GetParam().chosen ? copy : QString());
    window.SaveAsAction()->trigger();

    EXPECT_EQ(QFileInfo::exists(copy), GetParam().chosen);
    QFile written(copy);
    if (GetParam().chosen && written.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(written.readAll(), QByteArray("edited\ntext\n"));
    }
    // After a save the tab carries the canonical path, with symbolic links resolved, and the
    // temporary folder may itself be reached through one. A cancelled dialog leaves the tab on its
    // original path.
    const QString shown = GetParam().chosen ? QFileInfo(copy).canonicalFilePath() : document;
    EXPECT_EQ(tabs->PathAt(0), shown);
    EXPECT_EQ(tabs->IsModified(0), !GetParam().chosen);
    QFile original(document);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Save As must not touch the original file in either case, even though its edited text was in
    // the editor.
    EXPECT_EQ(original.readAll(), QByteArray("text\n"));
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveAsTest,
                         ::testing::Values(SaveAsCase{"chosen", true},
                                           SaveAsCase{"cancelled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both pictures of the documentation come from the host itself.
class ScreenshotTest : public HostSessionTest,
                       public ::testing::WithParamInterface<ReferenceHost::ScreenshotRunner::View>
{
};

TEST_P(ScreenshotTest, writesThePictureAndQuits)
{
    options.screenshotFile = dir.path() + QStringLiteral("/shot.png");
    options.screenshotView = GetParam();
    options.documents << Create(QStringLiteral("a.txt"));
    Start();
    // The run takes its picture from within the event loop and quits by itself. The exit code and
    // the file are looked at only after that.
    QApplication::exec();
    session->Shutdown();

    EXPECT_EQ(session->GetExitCode(), 0);
    const QImage picture(options.screenshotFile);
    ASSERT_FALSE(picture.isNull());
    if (GetParam() == ReferenceHost::ScreenshotRunner::View::HistoryProperties) {
        // The dialog alone, not the window behind it.
        EXPECT_LT(picture.width(), 500);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ScreenshotTest,
    ::testing::Values(ReferenceHost::ScreenshotRunner::View::FileMenu,
                      ReferenceHost::ScreenshotRunner::View::HistoryProperties),
    [](const auto& info) {
        return std::string(info.param == ReferenceHost::ScreenshotRunner::View::FileMenu
                               ? "fileMenu"
                               : "historyProperties");
    });

class ScreenshotViewTest : public HostSessionTest
{
protected:
    void SetUp() override
    {
        HostSessionTest::SetUp();
        options.screenshotFile = dir.path() + QStringLiteral("/shot.png");
    }

    // The run's own loop, with a guard that ends a run that would never end
    // by itself; false when the guard had to.
    bool Run()
    {
        // The guard is a local timer and is destroyed on return, so its lambda cannot use the
        // captured flag after this function has ended. The limit is 60 seconds, as a whole picture
        // run has to fit in.
        bool ended = true;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&ended] {
            ended = false;
            QCoreApplication::quit();
        });
        guard.start(60000);
        QApplication::exec();
        return ended;
    }

    // Searches at any depth, and gives null both before the dialog opens and after it has been
    // destroyed. The tests use that to see when it appears and that it is gone.
    QDialog* Dialog() const
    {
        return session->GetWindow()->findChild<QDialog*>(
            QStringLiteral("RecentorPluginPreferencesDialog"));
    }
};

// The menu as hovering its most recent entry leaves it, drawn over the
// shown window, and closed again once the picture is taken.
TEST_F(ScreenshotViewTest, theFileMenuPictureHighlightsTheMostRecentEntry)
{
    const QString newer = Create(QStringLiteral("newer.txt"));
    // The order matters: the document given last is opened last and so becomes the first entry of
    // the menu, the one that should be highlighted.
    options.documents << Create(QStringLiteral("older.txt")) << newer;
    options.screenshotView = ReferenceHost::ScreenshotRunner::View::FileMenu;
    Start();
    ReferenceHost::MainWindow* window = session->GetWindow();
    QMenu* menu = window->FileMenu();
    // Highlighting and status text last only while the run does, so both are recorded from signals
    // and examined afterwards.
    std::vector<QAction*> highlighted;
    QObject::connect(menu, &QMenu::hovered,
                     [&highlighted](QAction* action) { highlighted.push_back(action); });
    QStringList status;
    QObject::connect(window->statusBar(), &QStatusBar::messageChanged,
                     [&status](const QString& message) { status << message; });
    // Seen while the run lasts: Qt 6 closes every window when the run quits.
    bool windowShown = false;
    QObject::connect(menu, &QMenu::aboutToShow,
                     [window, &windowShown] { windowShown = window->isVisible(); });
    ASSERT_TRUE(Run());

    EXPECT_EQ(session->GetExitCode(), 0);
    EXPECT_TRUE(windowShown);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_FALSE(highlighted.empty());
    EXPECT_EQ(highlighted.back(), window->RecentActions().front());
    EXPECT_TRUE(status.join(QLatin1Char('\n')).contains(newer)) << status.join('\n').toStdString();
    // The window with its frame where the screen can be grabbed (Qt 6's
    // offscreen screen can), else as it draws itself; where the menu was, the
    // picture holds the menu, not the text behind it.
    const QImage picture(options.screenshotFile);
    // Tells the two kinds of picture apart by size, which decides whether the frame's corner or
    // the client area's corner is the origin for the menu's place.
    const bool framed = picture.size() == window->frameGeometry().size();
    ASSERT_TRUE(framed || picture.size() == window->size());
    const QPoint origin =
        framed ? window->frameGeometry().topLeft() : window->mapToGlobal(QPoint(0, 0));
    // A popup's position is in screen coordinates, so subtracting the origin gives its place in
    // the picture. With the origin at (100, 50) and the menu at (100, 75), it starts at (0, 25).
    const QRect place(menu->pos() - origin, menu->size());
    const QImage shown = picture.copy(place);
    const QImage behind = window->grab().toImage().copy(place);
    EXPECT_NE(shown, behind);
    const QImage alone = menu->grab().toImage();
    // Counts the pixels equal to those of the menu drawn by itself. More than half must match,
    // which proves that the menu is in the picture and leaves room for small differences in
    // drawing.
    int same = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x)
            same += shown.pixel(x, y) == alone.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(same, alone.width() * alone.height() / 2);
    session->Shutdown();
}

// The dialog alone under a caption with its title, framed in gray, taken
// where the window is, and closed once it is taken.
TEST_F(ScreenshotViewTest, theHistoryPropertiesPictureIsTheDialogUnderItsTitle)
{
    options.documents << Create(QStringLiteral("a.txt"));
    options.screenshotView = ReferenceHost::ScreenshotRunner::View::HistoryProperties;
    Start();
    // Where it was put (its frame's corner) and how large it was drawn.
    QRect shown;
    bool windowShown = false;
    QTimer poll;
    // The dialog exists only during the run, so its place and size are noted every 10 ms. The last
    // values before it closes are the ones compared with the picture.
    QObject::connect(&poll, &QTimer::timeout, [this, &shown, &windowShown] {
        if (QDialog* dialog = Dialog()) {
            shown = QRect(dialog->pos(), dialog->size());
            windowShown = session->GetWindow()->isVisible();
        }
    });
    poll.start(10);
    ASSERT_TRUE(Run());
    poll.stop();

    EXPECT_EQ(session->GetExitCode(), 0);
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(shown.topLeft(), session->GetWindow()->geometry().topLeft());
    const QImage picture(options.screenshotFile);
    // The two extra pixels are the frame, one column on each side.
    ASSERT_EQ(picture.width(), shown.width() + 2);
    // The first row of the dialog within the picture, since only the bottom frame row lies below
    // it. With a dialog 200 high and a picture 225 high this is 24: row 0 is frame, rows 1 to 23
    // are the caption, 24 to 223 the dialog and 224 the frame again.
    const int caption = picture.height() - shown.height() - 1;
    ASSERT_GT(caption, 1);
    const QRgb frame = qRgb(0x60, 0x60, 0x60);
    const QRgb band = qRgb(0x3a, 0x5f, 0x8f);
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    // ASSERT stops at the first wrong pixel, so a misplaced frame gives one message and not one
    // for each row.
    for (int y = 0; y <= bottom; ++y) {
        ASSERT_EQ(picture.pixel(0, y), frame) << y;
        ASSERT_EQ(picture.pixel(right, y), frame) << y;
    }
    for (int x = 0; x <= right; ++x) {
        ASSERT_EQ(picture.pixel(x, 0), frame) << x;
        ASSERT_EQ(picture.pixel(x, bottom), frame) << x;
    }
    int white = 0;
    // The outermost caption columns must show the plain band color, while the title is recognized
    // by white pixels anywhere between the frame lines. Which letters they form is not checked.
    for (int y = 1; y < caption; ++y) {
        ASSERT_EQ(picture.pixel(1, y), band) << y;
        ASSERT_EQ(picture.pixel(right - 1, y), band) << y;
        for (int x = 1; x < right; ++x)
            white += picture.pixel(x, y) == qRgb(0xff, 0xff, 0xff) ? 1 : 0;
    }
    EXPECT_GT(white, 0) << "no title in the caption";
    int dialog = 0;
    // Checks that the area below the caption is filled with more than the frame color: over half
    // of the dialog's pixels must differ from it.
    for (int y = caption; y < bottom; ++y) {
        for (int x = 1; x < right; ++x)
            dialog += picture.pixel(x, y) != frame ? 1 : 0;
    }
    EXPECT_GT(dialog, shown.width() * shown.height() / 2);
    session->Shutdown();
}

TEST_F(ScreenshotViewTest, aDialogClosedBeforeItsPictureEndsTheRunWithoutOne)
{
    options.screenshotView = ReferenceHost::ScreenshotRunner::View::HistoryProperties;
    Start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [this, &poll] {
        if (QDialog* dialog = Dialog()) {
            // The poll is stopped before the dialog is rejected, so a later tick cannot find and
            // reject the same dialog again. It has to catch the dialog before its picture is
            // taken.
            poll.stop();
            dialog->reject();
        }
    });
    poll.start(10);
    ASSERT_TRUE(Run());

    // The run must still end by itself, report failure through the exit code and leave no file
    // behind that could pass for a picture.
    EXPECT_EQ(session->GetExitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(options.screenshotFile));
    session->Shutdown();
}

} // namespace
