/*
 * Runs a whole history session with the real module and checks what the menu shows, what reaches
 * the state file and what is left after stopping. Start builds the session from the fixture's
 * options, so a test that wants other options sets them first. Documents are opened through the
 * session or by triggering a menu action, and both ways end in the recording dispatcher. The
 * menu's entries are looked at after its aboutToShow signal, which brings them up to date. The
 * history store outlives each session, which is why SetUp clears it.
 */
#include "host/Kit/Session/HistorySession.h"
#include "host/Kit/Documents/DocumentDispatcher.h"
#include "host/Kit/Menu/RecentDocumentsMenu.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Session/HistoryModule.h"

#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextDocument>

#include <ostream>
#include <string>

namespace {

// Records what it opens; a real host shows it. A missing file fails as a
// host's would.
class RecordingDispatcher : public HostKit::DocumentDispatcher
{
public:
    // Throws before it notes or announces anything, so a document that failed to open is neither
    // listed in opened nor announced.
    void OpenPath(const QString& path) override
    {
        if (!QFileInfo::exists(path))
            throw Common::Exception(L"no such document");
        opened << path;
        AnnounceOpened(path);
    }

    // Paths in the order they were opened; a test clears it to see the effect of one action alone.
    QStringList opened;
};

// A whole kit session with the real module, its documents and state in a
// folder of the test's own (not the temporary folder, which is excluded).
class HistorySessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Common::NullLogContext log;
        // The history store is process-wide; every test starts it empty.
        boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
            Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                      0x70))
            ->ClearHistory();
        options.modulePath = QStringLiteral(RECENTOR_MODULE_PATH);
        options.stateFile = dir.filePath(QStringLiteral("state.json"));
        // With logging on, a failure such as that of a missing file is written out instead of
        // raising a box that would wait for a click.
        options.logMessages = true;
    }

    // The kit's own menu in a window's menu bar, started.
    HostKit::HistorySession& Start()
    {
        session = std::make_unique<HostKit::HistorySession>(options);
        auto window = std::make_unique<QMainWindow>();
        menu = window->menuBar()->addMenu(QStringLiteral("File"));
        session->Menu().AddTo(menu);
        session->Start(dispatcher, std::move(window));
        return *session;
    }

    // Really creates the file, because the dispatcher refuses a path that does not exist. A file
    // already there under that name is overwritten.
    QString Document(const QString& name) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("text\n");
        return path;
    }

    // Positions count from 0 while the labels count from 1, so Entry(1) is the one labelled "&2".
    QAction* Entry(int position) const
    {
        return session->Menu().RecentActions().at(static_cast<size_t>(position));
    }

    QAction* Placeholder() const
    {
        // The entries fill positions 0 to 9, so the next action, at 10, is the placeholder. This
        // holds because the kit's actions are the first and only ones in this menu.
        return menu->actions().at(HostKit::RecentDocumentsMenu::RecentActionCount);
    }

    // Declared ahead of session and therefore destroyed after it, so the folder is still there
    // while the session shuts down.
    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("kit-session-XXXXXX"))};
    HostKit::SessionOptions options;
    // The fixture keeps a share of its own, so it can read opened at any time and count who else
    // still holds the dispatcher.
    boost::shared_ptr<RecordingDispatcher> dispatcher = boost::make_shared<RecordingDispatcher>();
    std::unique_ptr<HostKit::HistorySession> session;
    // Owned by the window's menu bar, so it is valid only as long as the window that Start hands
    // to the session.
    QMenu* menu = nullptr;
};

TEST_F(HistorySessionTest, theKitsMenuShowsTheRecentDocumentsEachTimeItOpens)
{
    Start();
    ASSERT_EQ(session->Menu().RecentActions().size(), 10u);
    // The entries, what shows while there are none, a line, History Properties.
    const QList<QAction*> layout = menu->actions();
    ASSERT_EQ(layout.size(), 13);
    EXPECT_EQ(layout.at(0), Entry(0));
    EXPECT_TRUE(layout.at(11)->isSeparator());
    EXPECT_EQ(layout.at(12), session->Menu().PropertiesAction());
    // While there are no entries the placeholder is visible but cannot be chosen.
    EXPECT_TRUE(Placeholder()->isVisible());
    EXPECT_FALSE(Placeholder()->isEnabled());
    ASSERT_TRUE(session->Open(Document(QStringLiteral("a.txt"))));
    // A name that reads as a tag: put into a rich text tip without escaping, "<b>" would vanish.
    // Reading the tip back through a QTextDocument gives the text as the user would see it.
    const QString markup = Document(QStringLiteral("<b>.txt"));
    ASSERT_TRUE(session->Open(markup));

    // Emitting the signal by hand refreshes the entries as opening the menu would, without putting
    // a popup on the screen.
    Q_EMIT menu->aboutToShow();

    EXPECT_EQ(Entry(0)->text().toStdString(), "&1 <b>.txt");
    EXPECT_EQ(Entry(1)->text().toStdString(), "&2 a.txt");
    EXPECT_TRUE(Entry(1)->isVisible());
    EXPECT_FALSE(Entry(2)->isVisible());
    // The tip is the path as it is, not markup.
    QTextDocument tip;
    tip.setHtml(Entry(0)->toolTip());
    EXPECT_EQ(tip.toPlainText(), markup);
    EXPECT_FALSE(Placeholder()->isVisible());
    EXPECT_TRUE(session->Menu().PropertiesAction()->isEnabled());
}

TEST_F(HistorySessionTest, choosingAnEntryOpensItsDocumentThroughTheDispatcher)
{
    Start();
    const QString a = Document(QStringLiteral("a.txt"));
    session->Open(a);
    session->Open(Document(QStringLiteral("b.txt")));
    Q_EMIT menu->aboutToShow();
    // Drops the two opens above, so that what is listed afterwards comes from the triggered entry
    // alone.
    dispatcher->opened.clear();

    // b.txt was opened last and stands at position 0, which puts a.txt at 1.
    Entry(1)->trigger();

    EXPECT_EQ(dispatcher->opened, QStringList{a});
}

TEST_F(HistorySessionTest, aDocumentThatFailsToOpenIsShownAndNotRecorded)
{
    Start();

    // The dispatcher's exception must not get out of Open, which reports it as false. The next
    // open shows that the session can still be used.
    EXPECT_FALSE(session->Open(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(session->Open(Document(QStringLiteral("a.txt"))));

    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(Entry(0)->text().toStdString(), "&1 a.txt");
    EXPECT_FALSE(Entry(1)->isVisible());
}

TEST_F(HistorySessionTest, byDefaultMessagesAreShownToTheUser)
{
    // Only the state file is set, to stay within the test's folder; logMessages keeps its default.
    // The session is not started, so the answer has to be settled by its construction.
    HostKit::SessionOptions defaults;
    defaults.stateFile = options.stateFile;
    const HostKit::HistorySession unstarted(defaults);

    EXPECT_FALSE(unstarted.Application().Messages()->IsLogging());
}

TEST_F(HistorySessionTest, withoutTheModuleTheMenuOffersNothing)
{
    // Has to come before Start, which passes the options on. Nothing creates the folder "missing",
    // so there is no module to load.
    options.modulePath = dir.filePath(QStringLiteral("missing/RecentorPlugin.so"));
    Start();
    EXPECT_FALSE(session->Module().IsLoaded());
    session->Open(Document(QStringLiteral("a.txt")));

    Q_EMIT menu->aboutToShow();

    EXPECT_FALSE(Entry(0)->isVisible());
    EXPECT_TRUE(Placeholder()->isVisible());
    EXPECT_FALSE(session->Menu().PropertiesAction()->isEnabled());
}

TEST_F(HistorySessionTest, stopSavesThenTakesTheModulesDialogDownBeforeTheModule)
{
    Start();
    session->Open(Document(QStringLiteral("a.txt")));
    session->Menu().PropertiesAction()->trigger();
    // QPointer becomes null when the dialog is destroyed, which a plain pointer could not tell.
    // The search is limited to direct children, so it also requires the main window to be the
    // dialog's parent.
    const QPointer<QDialog> dialog = session->Window()->findChild<QDialog*>(
        QStringLiteral("RecentorPluginPreferencesDialog"), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(dialog.isNull());

    // Code of an unloaded library can no longer run, so a dialog whose class lives in the module
    // has to be deleted while the module is still loaded.
    session->Stop();

    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(session->Window(), nullptr);
    EXPECT_FALSE(session->Module().IsLoaded());
    // The host's dispatcher is the host's again: nothing of the kit holds it.
    EXPECT_EQ(dispatcher.use_count(), 1);
    // The test never calls SaveState, so a file that names a.txt was written by the session of its
    // own accord.
    QFile state(options.stateFile);
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_TRUE(state.readAll().contains("a.txt"));
}

// Done to the state file by someone else while the instance runs.
struct SpoiledStateCase
{
    const char* name;
    // A plain function pointer will do, because the lambdas in the table capture nothing.
    void (*spoil)(const QString& path);
};

void PrintTo(const SpoiledStateCase& row, std::ostream* out)
{
    *out << row.name;
}

// Takes the parameter through WithParamInterface, since the fixture already derives from
// ::testing::Test.
class SpoiledStateTest : public HistorySessionTest,
                         public ::testing::WithParamInterface<SpoiledStateCase>
{
};

// Neither is a list another instance saved, so the instance's own list is
// what the next save writes, not an empty one.
TEST_P(SpoiledStateTest, theNextSaveWritesTheWholeListAgain)
{
    Start();
    ASSERT_TRUE(session->Open(Document(QStringLiteral("a.txt"))));
    ASSERT_TRUE(session->Open(Document(QStringLiteral("b.txt"))));
    // Puts a good file with both documents in place, so that there is something to spoil.
    session->SaveState();

    // The one change after this is c.txt. A save that took the spoiled file for an empty list and
    // added that change would lose a.txt and b.txt.
    GetParam().spoil(options.stateFile);
    ASSERT_TRUE(session->Open(Document(QStringLiteral("c.txt"))));
    session->SaveState();

    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(Entry(0)->text().toStdString(), "&1 c.txt");
    // The order is c, b, a, so a.txt is at position 2 and labelled 3.
    EXPECT_EQ(Entry(2)->text().toStdString(), "&3 a.txt");
    EXPECT_TRUE(Entry(2)->isVisible());
    QFile state(options.stateFile);
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray saved = state.readAll();
    EXPECT_TRUE(saved.contains("a.txt") && saved.contains("b.txt") && saved.contains("c.txt"))
        << saved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    HistorySession, SpoiledStateTest,
    ::testing::Values(SpoiledStateCase{"deleted", [](const QString& path) { QFile::remove(path); }},
                      SpoiledStateCase{"damagedInPlace",
                                       [](const QString& path) {
                                           // Opening for writing truncates the file but leaves it
                                           // in place, unlike the removal above. The text is an
                                           // object that is never closed and so cannot be parsed
                                           // as JSON.
                                           QFile file(path);
                                           file.open(QIODevice::WriteOnly);
                                           file.write("{ not a state");
                                       }}),
    [](const ::testing::TestParamInfo<SpoiledStateCase>& info) {
        return std::string(info.param.name);
    });

// Qt's message handler is a plain function that gets no data of the caller's, so it reaches the
// test's list through this pointer. Null means that nobody is collecting.
QStringList* watcherWarnings = nullptr;

// Stands in for the previous handler while installed: messages about anything else are dropped,
// not passed on.
void CaptureWatcherWarnings(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (watcherWarnings && text.contains(QLatin1String("QFileSystemWatcher")))
        *watcherWarnings << text;
}

// The state's folder is watched from the start on; the host's output stays
// free of complaints about how.
TEST_F(HistorySessionTest, watchingTheStateWarnsOfNothing)
{
    QStringList warnings;
    // Set before the handler goes in and reset after the previous one is back, so the pointer does
    // not outlive the local list. The handler belongs to the whole process; left in place, it
    // would swallow the messages of later tests.
    watcherWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(CaptureWatcherWarnings);
    Start();
    session->Open(Document(QStringLiteral("a.txt")));
    session->SaveState();
    qInstallMessageHandler(previous);
    watcherWarnings = nullptr;
    EXPECT_EQ(warnings, QStringList());
}

} // namespace
