/*
 * Checks that instances sharing one JSON state file keep each other's recent documents and do not
 * bring back cleared ones. Child host processes run against a temporary config home, and the file
 * they leave is parsed as evidence. A second group of tests adds a session inside this process,
 * whose menu and saves are driven by the event loop. The history settings of this process outlive
 * a single test, so that group's fixture resets them before and after each one. Lists are newest
 * first throughout.
 */
#include "HostProcess.h"

#include "ReferenceHost/HostSession.h"
#include "ReferenceHost/MainWindow.h"
#include "ReferenceHost/TextDocumentDispatcher.h"
#include "host/Kit/Preferences/HostPreferencesDialog.h"
#include "host/Kit/Preferences/PreferencesService.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Session/FailureGuard.h"
#include "host/Kit/State/AtomicFileWriter.h"
#include "host/Kit/State/StateFile.h"
#include "host/Kit/State/StateLock.h"

#include "host/Application/MemoryStateData.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include <fcntl.h>
#include <stdio.h>

namespace {

// Several instances on one state file: real host processes, and the host
// of this process as one of them where a step needs a running instance to
// act (a clear, a document opened later, a menu refreshed).
class SharedStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        // The folder of the state file below this one is left to the hosts; one test asserts that
        // it does not exist yet.
        QDir(dir.path()).mkpath(QStringLiteral("config"));
    }

    QString ConfigHome() const { return dir.path() + QStringLiteral("/config"); }
    // Child hosts run without --state-file get only ConfigHome(), so this path has to match the
    // place they derive from it.
    QString StatePath() const
    {
        return ConfigHome() + QStringLiteral("/Recentor/recentor-host/state.json");
    }

    // The same name gives the same path again, so a test that asks for a.txt twice gets one
    // document and not two. The fixed content lets a test tell later whether something else was
    // written to the file.
    QString Document(const QString& name)
    {
        const QString path = dir.path() + QStringLiteral("/docs/") + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("text\n");
        return path;
    }

    // The state file lists documents as URIs while the menu shows paths, so expectations about the
    // file go through this and those about the menu do not.
    static QString UriOf(const QString& path)
    {
        return QString::fromStdString(HostKit::DocumentDispatcher::URIOf(path).toString());
    }

    // Puts the options shared by the child hosts in front of the given ones. The excluded location
    // is a sibling of docs, so no file made by Document() lies under it.
    QStringList Standard(const QStringList& arguments) const
    {
        return QStringList{QStringLiteral("--module"), QStringLiteral(RECENTOR_MODULE_PATH),
                           QStringLiteral("--excluded-location"),
                           dir.path() + QStringLiteral("/excluded")} +
               arguments;
    }

    // A file that is missing or does not parse gives an empty object, so callers can poll this
    // before the first save has happened.
    QJsonObject StateValues() const
    {
        QFile file(StatePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QStringLiteral("values"))
            .toObject();
    }

    // Follows values, MRUHistoryItems, strings in the JSON; a missing step gives an empty list. An
    // empty result therefore does not tell a cleared history from one never saved, and a test that
    // cares must look for the key as well.
    QStringList SavedHistory() const
    {
        QStringList uris;
        for (const auto& uri : StateValues()
                                   .value(QStringLiteral("MRUHistoryItems"))
                                   .toObject()
                                   .value(QStringLiteral("strings"))
                                   .toArray())
            uris << uri.toString();
        return uris;
    }

    // Belongs to the base fixture, so it is destroyed after the members of derived fixtures and
    // the folder outlasts a session that still uses it.
    QTemporaryDir dir;
};

// One step of two instances A and B, each opening its own document.
enum class Step
{
    StartA,
    StartB,
    QuitA,
    QuitB,
};

struct OrderRow
{
    const char* name;
    std::vector<Step> steps;
};

// WithParamInterface and not TestWithParam, because SharedStateTest already derives from
// ::testing::Test and a second such base would be ambiguous.
class InstanceOrderTest : public SharedStateTest, public ::testing::WithParamInterface<OrderRow>
{
};

TEST_P(InstanceOrderTest, bothInstancesDocumentsAreKept)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    HostProcess hostA(ConfigHome());
    HostProcess hostB(ConfigHome());
    // Called only when an assertion fails, as GoogleTest evaluates the streamed operands only
    // then; it captures by reference and so shows the output up to that moment.
    const auto log = [&] {
        return (hostA.GetErrorLines() + hostB.GetErrorLines()).join('\n').toStdString();
    };
    // Both start steps wait for this text, so the next step begins with the new document already
    // in the file.
    const QString saved = QStringLiteral("state saved: ");
    for (const Step step : GetParam().steps) {
        switch (step) {
        case Step::StartA:
            ASSERT_TRUE(hostA.StartUntil(Standard({a}), saved)) << log();
            break;
        case Step::StartB:
            ASSERT_TRUE(hostB.StartUntil(Standard({b}), saved)) << log();
            break;
        case Step::QuitA:
            ASSERT_TRUE(hostA.Terminate()) << log();
            EXPECT_EQ(hostA.GetExitCode(), 0);
            break;
        case Step::QuitB:
            ASSERT_TRUE(hostB.Terminate()) << log();
            EXPECT_EQ(hostB.GetExitCode(), 0);
            break;
        }
    }
    const QStringList history = SavedHistory();
    EXPECT_TRUE(history.contains(UriOf(a))) << log();
    EXPECT_TRUE(history.contains(UriOf(b))) << log();
    // Together with the two checks above this rules out duplicates: each document is there exactly
    // once.
    EXPECT_EQ(history.size(), 2);
}

// In the last row A saves at start, B adds its document, and A quits after B. A started before
// b.txt was recorded, so writing back only its own list at the end would drop that entry.
const OrderRow orderRows[] = {
    {"oneAfterTheOther", {Step::StartA, Step::QuitA, Step::StartB, Step::QuitB}},
    {"firstStartedQuitsFirst", {Step::StartA, Step::StartB, Step::QuitA, Step::QuitB}},
    {"firstStartedQuitsLast", {Step::StartA, Step::StartB, Step::QuitB, Step::QuitA}},
};

INSTANTIATE_TEST_SUITE_P(Orders, InstanceOrderTest, ::testing::ValuesIn(orderRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedStateTest, anIdleInstanceChangesNothing)
{
    HostProcess first(ConfigHome());
    ASSERT_TRUE(first.Run(
        Standard({QStringLiteral("--quit-after-load"), Document(QStringLiteral("a.txt"))})));
    QFile file(StatePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Stays up during the idle run, so the idle instance loads and quits next to a live one.
    HostProcess running(ConfigHome());
    ASSERT_TRUE(running.StartUntil(Standard({Document(QStringLiteral("b.txt"))}),
                                   QStringLiteral("state saved: ")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray withB = file.readAll();
    file.close();
    // Proves that a recorded document does change the bytes; otherwise the comparison at the end
    // could pass on a file that is never rewritten.
    ASSERT_NE(withB, before);

    HostProcess idle(ConfigHome());
    ASSERT_TRUE(idle.Run(Standard({QStringLiteral("--quit-after-load")})));
    ASSERT_TRUE(running.Terminate());

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read after both instances have ended and compared byte for byte, so even a rewrite with the
    // same history but another layout would fail.
    EXPECT_EQ(file.readAll(), withB);
}

TEST_F(SharedStateTest, instancesRecordingAtOnceLeaveAValidFileWithTheNewestOfEach)
{
    // The state file is not reset between rounds: from the second on, the instances start from the
    // four entries of the round before and open the same documents again.
    constexpr int Rounds = 30;
    constexpr int PerInstance = 20;
    QStringList documentsA;
    QStringList documentsB;
    for (int index = 0; index < PerInstance; ++index) {
        documentsA << Document(QStringLiteral("a%1.txt").arg(index));
        documentsB << Document(QStringLiteral("b%1.txt").arg(index));
    }
    // Each instance's entries must be its newest ones, newest first.
    const auto keepsNewestOf = [](const QStringList& history, const QStringList& documents) {
        QStringList own;
        for (const QString& uri : history) {
            for (const QString& document : documents) {
                if (uri == UriOf(document))
                    own << uri;
            }
        }
        // With 20 documents own[0] must be number 19, own[1] number 18 and so on. A gap fails: 19
        // followed by 17 is rejected. An instance with no entry left passes, since the other one
        // may fill all four places.
        for (int index = 0; index < own.size(); ++index) {
            if (own[index] != UriOf(documents[documents.size() - 1 - index]))
                return false;
        }
        return true;
    };
    const QStringList arguments{QStringLiteral("--quit-after-load")};
    for (int round = 0; round < Rounds; ++round) {
        HostProcess hostA(ConfigHome());
        HostProcess hostB(ConfigHome());
        hostA.SetEnvironment(QStringLiteral("RECENTOR_ROUND"), QString::number(round));
        // No assertion stands between starting the thread and joining it: an early return there
        // would destroy a joinable thread and end the process. The two flags are read only after
        // the join.
        const bool bothRan = [&] {
            bool finishedA = false;
            bool finishedB = false;
            // Started together, so their saves overlap.
            std::thread other([&] { finishedB = hostB.Run(Standard(arguments + documentsB)); });
            finishedA = hostA.Run(Standard(arguments + documentsA));
            other.join();
            return finishedA && finishedB;
        }();
        ASSERT_TRUE(bothRan) << round;
        const QStringList history = SavedHistory();
        // Forty documents are opened per round, but the default limit keeps four.
        ASSERT_EQ(history.size(), 4) << round;
        ASSERT_EQ(std::set<QString>(history.begin(), history.end()).size(), 4u) << round;
        ASSERT_TRUE(keepsNewestOf(history, documentsA)) << round;
        ASSERT_TRUE(keepsNewestOf(history, documentsB)) << round;
        // Which instance saves last is left to chance, so the front may be the newest document of
        // either, but not an older one.
        ASSERT_TRUE(history.front() == UriOf(documentsA.back()) ||
                    history.front() == UriOf(documentsB.back()))
            << round;
    }
}

TEST_F(SharedStateTest, aSaveWaitsForTheInstanceHoldingTheLock)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    const QString x = Document(QStringLiteral("x.txt"));
    HostProcess first(ConfigHome());
    ASSERT_TRUE(first.Run(Standard({QStringLiteral("--quit-after-load"), a})));

    HostProcess waiting(ConfigHome());
    {
        // Another instance in the middle of its save: it holds the lock and
        // writes its list while the host waits.
        HostKit::StateLock lock(StatePath() + QStringLiteral(".lock"));
        // An empty string means the lock was taken; a failure gives a text, which the assertion
        // then prints.
        ASSERT_EQ(lock.Acquire(0), QString());
        // Waits for the opening and not for a save, which cannot complete while this block holds
        // the lock.
        ASSERT_TRUE(waiting.StartUntil(Standard({b}), QStringLiteral("opened: ")));
        // Leaves the host time to try its save. The file must still hold a.txt alone, which shows
        // that the host did not write past the lock.
        QThread::msleep(300);
        ASSERT_EQ(SavedHistory(), QStringList{UriOf(a)});
        HostServices::MemoryStateData theirs;
        theirs.SetInteger(L"maxHistoryItems", 4, true);
        theirs.SetStringList(L"MRUHistoryItems", {UriOf(x).toStdWString(), UriOf(a).toStdWString()},
                             true);
        // Written directly, as the lock is already held here. The end of this block releases it,
        // so the host can save once the new list is in place.
        ASSERT_EQ(
            HostKit::AtomicFileWriter::Write(StatePath(), HostKit::StateFile::Serialise(theirs)),
            QString());
    }
    ASSERT_TRUE(waiting.Terminate());

    // The host opened b.txt when the file held only a.txt. Finding x.txt between the two shows
    // that it read the file again under the lock and put its own entry in front, instead of
    // writing the list it had loaded.
    EXPECT_EQ(SavedHistory(), (QStringList{UriOf(b), UriOf(x), UriOf(a)}))
        << waiting.GetErrorLines().join('\n').toStdString();
}

// Ten instances at once, half of them given the state through a link: all
// take the one lock of the file itself, so no one's document is lost.
TEST_F(SharedStateTest, instancesThroughALinkAndDirectlyKeepEveryonesDocument)
{
    constexpr int Rounds = 3;
    constexpr int Instances = 10;
    const QString link = ConfigHome() + QStringLiteral("/linked/state.json");
    QDir().mkpath(QFileInfo(link).absolutePath());
    // The target's folder has to exist for the write in the first round; the link itself may
    // dangle until then, as a symbolic link needs no existing target.
    QDir().mkpath(QFileInfo(StatePath()).absolutePath());
    ASSERT_TRUE(QFile::link(StatePath(), link));
    for (int round = 0; round < Rounds; ++round) {
        HostServices::MemoryStateData empty;
        // The limit equals the number of instances, so all ten documents fit and a missing one was
        // lost, not trimmed.
        empty.SetInteger(L"maxHistoryItems", Instances, true);
        empty.SetStringList(L"MRUHistoryItems", {}, true);
        ASSERT_EQ(
            HostKit::AtomicFileWriter::Write(StatePath(), HostKit::StateFile::Serialise(empty),
                                             QFileDevice::ReadOwner | QFileDevice::WriteOwner),
            QString());
        std::set<QString> expected;
        std::vector<std::thread> threads;
        // Elements of char and not bool: std::vector<bool> packs its flags into shared words, so
        // threads setting neighbouring ones would race.
        std::vector<char> finished(Instances, 0);
        const QString configHome = ConfigHome();
        for (int index = 0; index < Instances; ++index) {
            const QString document = Document(QStringLiteral("r%1-%2.txt").arg(round).arg(index));
            expected.insert(UriOf(document));
            // Odd indexes take the link and even ones the direct path, five instances each.
            const QStringList arguments =
                Standard({QStringLiteral("--state-file"), index % 2 ? link : StatePath(),
                          QStringLiteral("--quit-after-load"), document});
            // Each thread owns its host, so that no thread reads another's
            // while the main thread is still adding them.
            threads.emplace_back([&finished, configHome, index, arguments] {
                HostProcess host(configHome);
                finished[index] = host.Run(arguments);
            });
        }
        for (auto& thread : threads)
            thread.join();
        ASSERT_EQ(std::count(finished.begin(), finished.end(), 1), Instances) << round;
        const QStringList history = SavedHistory();
        // Compared as sets, because the order depends on which instance got the lock first.
        EXPECT_EQ(std::set<QString>(history.begin(), history.end()), expected)
            << round << ": " << history.join(' ').toStdString();
    }
}

// Goes through the process-wide resolver, so a change made here is seen by the session running in
// this process. The cast gives a null pointer if the resolved object has another interface.
boost::shared_ptr<Persistence::IRecentorSettings> HistorySettings()
{
    Common::NullLogContext log;
    return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
        Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                  0x70));
}

// Runs the event loop until `done` holds; false after the hang guard.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that already holds returns true without
    // processing an event.
    while (!done()) {
        if (timer.elapsed() > 20000)
            return false;
        // Returns at once when no event is pending, so conditions on the file, which send no event
        // to this process, are still polled. A long run of events is cut after 20 ms to test the
        // condition again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Adds a session in the test process to the shared folder. It is not started by SetUp, because
// some tests first let another process write the state or check that its folder is missing.
class RunningInstanceTest : public SharedStateTest
{
protected:
    void SetUp() override
    {
        SharedStateTest::SetUp();
        // The history and its limit live outside the fixture, so values left by an earlier test
        // are replaced before a session can load or save them.
        HistorySettings()->ClearHistory();
        HistorySettings()->SetMaxHistoryItems(4);
        options.modulePath = QStringLiteral(RECENTOR_MODULE_PATH);
        options.stateFile = StatePath();
        options.excludedLocation = dir.path() + QStringLiteral("/excluded");
        options.logMessages = true;
    }

    // The session is shut down and destroyed before the history is cleared, so no session is left
    // to save that clearing. Some tests shut it down themselves, so a second Shutdown() must be
    // harmless.
    void TearDown() override
    {
        if (session)
            session->Shutdown();
        session.reset();
        HistorySettings()->ClearHistory();
    }

    void Start()
    {
        session = std::make_unique<ReferenceHost::HostSession>(options);
        session->Start();
    }

    // Emits by hand the signal that a menu sends before it opens, so the entries are refreshed
    // without showing a popup. Actions left invisible are unused places and are skipped; the
    // status tip of the others carries the full path.
    QStringList MenuPaths() const
    {
        Q_EMIT session->GetWindow()->FileMenu()->aboutToShow();
        QStringList paths;
        for (QAction* action : session->GetWindow()->RecentActions()) {
            if (action->isVisible())
                paths << action->statusTip();
        }
        return paths;
    }

    // Has to be complete before Start(), which hands it to the constructor of the session.
    ReferenceHost::HostOptions options;
    // Null until Start(); tests that use the session must call that first.
    std::unique_ptr<ReferenceHost::HostSession> session;
};

TEST_F(RunningInstanceTest, documentsAnotherInstanceSavedAppearInTheMenuAndStay)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    const QString c = Document(QStringLiteral("c.txt"));
    Start();
    session->GetDispatcher()->OpenPath(a);
    // No SaveState() here: the session has to save by itself from the event loop. Waiting for it
    // puts a.txt in the file before the other process reads it.
    ASSERT_TRUE(WaitFor([&] { return SavedHistory() == QStringList{UriOf(a)}; }));

    HostProcess other(ConfigHome());
    ASSERT_TRUE(other.Run(Standard({QStringLiteral("--quit-after-load"), b})));
    // This instance never opened b.txt, so the entry can only come from the file.
    EXPECT_TRUE(WaitFor([&] { return MenuPaths() == (QStringList{b, a}); }));

    session->GetDispatcher()->OpenPath(c);
    // Three entries fit the limit of four, so a missing b.txt would mean that this save overwrote
    // the other instance's.
    EXPECT_TRUE(WaitFor([&] {
        return SavedHistory() == (QStringList{UriOf(c), UriOf(b), UriOf(a)});
    })) << SavedHistory().join(' ').toStdString();
}

TEST_F(RunningInstanceTest, aClearInOneInstanceStaysClearedInAll)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    HostProcess earlier(ConfigHome());
    ASSERT_TRUE(earlier.Run(Standard({QStringLiteral("--quit-after-load"), a})));
    Start();
    HostProcess other(ConfigHome());
    // This instance still runs with b.txt recorded when the clear happens, so its later exit could
    // write the old list back.
    ASSERT_TRUE(other.StartUntil(Standard({b}), QStringLiteral("state saved: ")));

    // What the history page's Clear button does.
    HistorySettings()->ClearHistory();
    ASSERT_TRUE(WaitFor([&] { return SavedHistory().isEmpty(); }));
    // Ended only after the empty list is in the file, so its exit comes after the clear. The
    // shutdown that follows gives this instance its last chance to save as well.
    ASSERT_TRUE(other.Terminate());
    session->Shutdown();

    EXPECT_EQ(SavedHistory(), QStringList());
    // Tells a saved empty list from a missing one, which SavedHistory() reports alike.
    EXPECT_TRUE(StateValues().contains(QStringLiteral("MRUHistoryItems")));
}

// This instance saves once more after another saved, before its event loop
// hears of that save; even a document it shows first already goes in front.
struct MeanwhileRow
{
    const char* name;
    const char* opened;
    QStringList saved; // names of the documents, first first
};

class SaveMeanwhileTest : public RunningInstanceTest,
                          public ::testing::WithParamInterface<MeanwhileRow>
{
};

TEST_P(SaveMeanwhileTest, aSaveMergesWhatAnotherInstanceSavedMeanwhile)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    const QString opened = Document(QLatin1String(GetParam().opened));
    Start();
    session->GetDispatcher()->OpenPath(a);
    // Saves directly instead of waiting with WaitFor(), which would run the event loop and could
    // deliver news of the other save too early.
    session->SaveState();
    HostProcess other(ConfigHome());
    ASSERT_TRUE(other.Run(Standard({QStringLiteral("--quit-after-load"), b})));

    session->GetDispatcher()->OpenPath(opened);
    session->SaveState();
    QStringList expected;
    for (const QString& name : GetParam().saved)
        expected << UriOf(dir.path() + QStringLiteral("/docs/") + name);
    EXPECT_EQ(SavedHistory(), expected);
}

// In the second row this instance has a.txt in front both before and after opening it again, so
// comparing its own lists shows no change. The file holds b.txt, a.txt by then, and the save must
// still turn that into a.txt, b.txt.
INSTANTIATE_TEST_SUITE_P(
    Documents, SaveMeanwhileTest,
    ::testing::Values(MeanwhileRow{"aNewOne", "c.txt", {"c.txt", "b.txt", "a.txt"}},
                      MeanwhileRow{"theOneShownFirstHere", "a.txt", {"a.txt", "b.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunningInstanceTest, aClearSavedByAnotherInstanceEmptiesTheMenu)
{
    const QString a = Document(QStringLiteral("a.txt"));
    Start();
    session->GetDispatcher()->OpenPath(a);
    session->SaveState();
    ASSERT_EQ(MenuPaths(), QStringList{a});

    // What another instance's clear leaves in the file.
    HostKit::StateFile other(StatePath());
    // The callback edits the values it is handed and replaces the list by an empty one, leaving
    // the limit untouched. The empty string returned means success.
    ASSERT_EQ(other.Update([](HostServices::MemoryStateData& current, bool) {
        current.SetStringList(L"MRUHistoryItems", {}, true);
    }),
              QString());
    EXPECT_TRUE(WaitFor([&] { return MenuPaths().isEmpty(); }));
}

// The instance keeps to the folder it found: the folder renamed, and
// another put in its place whose state.json names one of the user's files,
// over and over while it saves, change nothing of what it writes where.
TEST_F(RunningInstanceTest, aStateFolderSwappedWhileSavingChangesNothing)
{
    const QString victim = Document(QStringLiteral("notes.txt"));
    const QString folder = QFileInfo(StatePath()).absolutePath();
    // A sibling of the state folder, so both are on one file system, as an exchanging rename
    // requires.
    const QString decoy = QFileInfo(folder).path() + QStringLiteral("/decoy");
    const QString a = Document(QStringLiteral("a.txt"));
    Start();
    session->GetDispatcher()->OpenPath(a);
    session->SaveState();
    ASSERT_EQ(SavedHistory(), QStringList{UriOf(a)});
    QDir().mkpath(decoy);
    ASSERT_TRUE(QFile::link(victim, decoy + QStringLiteral("/state.json")));

    const QByteArray one = QFile::encodeName(folder);
    const QByteArray other = QFile::encodeName(decoy);
    std::atomic<bool> stop{false};
    // Swaps without a pause, so that an exchange can fall between any two file operations of a
    // save. Both folders must exist, since RENAME_EXCHANGE does not create a missing one.
    std::thread swapper([&] {
        while (!stop)
            ::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
    });
    QStringList documents;
    // Nothing is asserted in this loop: returning before the join would destroy a running thread
    // and end the process.
    for (int index = 0; index < 20; ++index) {
        documents << Document(QStringLiteral("d%1.txt").arg(index));
        session->GetDispatcher()->OpenPath(documents.back());
        session->SaveState();
        QCoreApplication::processEvents();
    }
    stop = true;
    swapper.join();
    // After an odd number of swaps the two names are exchanged, and the state path leads to the
    // link. One more swap restores the names, so the checks below look into the right folders.
    if (QFileInfo(StatePath()).isSymLink())
        ::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);

    QFile notes(victim);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("text\n"));
    // Hidden files are listed too, so a lock or temporary file created in the decoy would show up
    // here.
    EXPECT_EQ(QDir(decoy).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("state.json")});
    EXPECT_TRUE(QFileInfo(decoy + QStringLiteral("/state.json")).isSymLink());
    // The limit of four leaves the last four of the twenty documents, numbers 19 down to 16.
    EXPECT_EQ(SavedHistory(), (QStringList{UriOf(documents[19]), UriOf(documents[18]),
                                           UriOf(documents[17]), UriOf(documents[16])}));
}

// Started before any instance made the state folder, it sees the first
// save of another all the same.
TEST_F(RunningInstanceTest, anInstanceStartedBeforeTheStateFolderExistsTakesInOthersSaves)
{
    const QString b = Document(QStringLiteral("b.txt"));
    // Guards the premise of the test: if the fixture made this folder, the session would never
    // start without it.
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(StatePath()).absolutePath()));
    Start();

    HostProcess other(ConfigHome());
    ASSERT_TRUE(other.Run(Standard({QStringLiteral("--quit-after-load"), b})));
    EXPECT_TRUE(WaitFor([&] { return MenuPaths() == QStringList{b}; }));
}

TEST_F(RunningInstanceTest, eachSaveOfAnotherInstanceAppearsInTheMenu)
{
    const QString b = Document(QStringLiteral("b.txt"));
    const QString c = Document(QStringLiteral("c.txt"));
    Start();
    HostProcess other(ConfigHome());
    ASSERT_TRUE(other.Run(Standard({QStringLiteral("--quit-after-load"), b})));
    // The first save must show before the second is made; otherwise one late refresh could cover
    // both, and a watch that stops after its first report would go unnoticed.
    ASSERT_TRUE(WaitFor([&] { return MenuPaths() == QStringList{b}; }));

    HostProcess later(ConfigHome());
    ASSERT_TRUE(later.Run(Standard({QStringLiteral("--quit-after-load"), c})));
    EXPECT_TRUE(WaitFor([&] {
        return MenuPaths() == (QStringList{c, b});
    })) << MenuPaths().join(' ').toStdString();
}

// A tool that writes the state in place, not by replacing it, changes no
// entry of the folder; the file itself is watched too.
TEST_F(RunningInstanceTest, aStateWrittenInPlaceByAnotherToolAppearsInTheMenu)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    Start();
    session->GetDispatcher()->OpenPath(a);
    // The file must exist before it is overwritten, and the session's own save must be done, so
    // that it cannot replace the text written below.
    ASSERT_TRUE(WaitFor([&] { return SavedHistory() == QStringList{UriOf(a)}; }));

    HostServices::MemoryStateData written;
    written.SetInteger(L"maxHistoryItems", 4, true);
    written.SetStringList(L"MRUHistoryItems", {UriOf(b).toStdWString(), UriOf(a).toStdWString()},
                          true);
    QFile file(StatePath());
    // Truncating keeps the same file behind the name, unlike a writer that renames a new file over
    // it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(HostKit::StateFile::Serialise(written));
    file.close();
    EXPECT_TRUE(WaitFor([&] {
        return MenuPaths() == (QStringList{b, a});
    })) << MenuPaths().join(' ').toStdString();
}

// File > Preferences open in this instance while another records a
// document; Cancel takes back only what the dialog changed.
struct OpenDialogRow
{
    const char* name;
    // If set, the dialog changes the limit before the other instance records its document;
    // otherwise Cancel has nothing to take back.
    bool restoreDefaults;
};

class OpenPreferencesTest : public RunningInstanceTest,
                            public ::testing::WithParamInterface<OpenDialogRow>
{
};

TEST_P(OpenPreferencesTest, cancelKeepsWhatAnotherInstanceRecordedMeanwhile)
{
    Start();
    HistorySettings()->SetMaxHistoryItems(10);
    QStringList own;
    for (int index = 0; index < 6; ++index) {
        // Prepending keeps the list in menu order: own5.txt is at the front and own0.txt at the
        // back.
        own.prepend(Document(QStringLiteral("own%1.txt").arg(index)));
        session->GetDispatcher()->OpenPath(own.front());
    }
    ASSERT_TRUE(WaitFor([&] { return SavedHistory().size() == 6; }));
    HostKit::HostApplication& application = session->GetApplication();
    HostKit::FailureGuard guard(application.Messages(), application.Reporter());
    // The save callback lets the dialog write its changes at once. The window is its parent, but
    // the dialog is deleted explicitly below, which also detaches it from the window.
    auto dialog = std::make_unique<HostKit::HostPreferencesDialog>(
        application.Preferences()->GetPages(), guard, [this] { session->SaveState(); },
        session->GetWindow());
    dialog->show();
    if (GetParam().restoreDefaults) {
        // The shipped defaults keep 4: two of this instance's entries go.
        dialog->OnRestoreDefaults();
        ASSERT_TRUE(WaitFor([&] { return SavedHistory().size() == 4; }));
    }

    const QString b = Document(QStringLiteral("b.txt"));
    HostProcess other(ConfigHome());
    ASSERT_TRUE(other.Run(Standard({QStringLiteral("--quit-after-load"), b})));
    // The foreign entry must have reached this instance before Cancel; otherwise the test would
    // not show whether Cancel drops it.
    ASSERT_TRUE(WaitFor([&] { return MenuPaths().contains(b); }));
    dialog->reject();
    dialog.reset();

    // With the defaults restored the limit was 4 and own1.txt and own0.txt were gone. Cancel must
    // bring back the 10 and both entries without returning to the list from before b.txt.
    EXPECT_EQ(HistorySettings()->GetMaxHistoryItems(), 10u);
    EXPECT_EQ(MenuPaths().front(), b);
    EXPECT_TRUE(WaitFor([&] {
        return SavedHistory().contains(UriOf(b)) &&
               StateValues()
                       .value(QStringLiteral("maxHistoryItems"))
                       .toObject()
                       .value(QStringLiteral("integer"))
                       .toInt() == 10;
    })) << SavedHistory().join(' ').toStdString();
    session->Shutdown();
    // Read after the shutdown, so a last save that undid the result would be caught.
    const QStringList saved = SavedHistory();
    EXPECT_EQ(saved.front(), UriOf(b));
    // The oldest entry, which the defaults had dropped, is back at the end.
    EXPECT_EQ(saved.back(), UriOf(own.back()));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OpenPreferencesTest,
                         ::testing::Values(OpenDialogRow{"untouched", false},
                                           OpenDialogRow{"afterRestoreDefaults", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A's save fails while another writer holds the lock; then B clears. What A
// made before that clear is gone with it, however A saves next.
TEST_F(RunningInstanceTest, aClearWinsOverChangesAFailedSaveLeftBehind)
{
    const QString x = Document(QStringLiteral("x.txt"));
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess earlier(ConfigHome());
    ASSERT_TRUE(earlier.Run(Standard({QStringLiteral("--quit-after-load"), x})));
    HostProcess hostA(ConfigHome());
    {
        HostKit::StateLock lock(StatePath() + QStringLiteral(".lock"));
        ASSERT_EQ(lock.Acquire(0), QString());
        // Waits for the message about the lock, so the host's save has failed and a.txt is known
        // to that host alone when the lock is released.
        ASSERT_TRUE(hostA.StartUntil(Standard({a}), QStringLiteral("locked")))
            << hostA.GetErrorLines().join('\n').toStdString();
    }
    // Started after the failed save, so this session finds only x.txt in the file and its clear
    // knows nothing of a.txt.
    Start();
    // What the history page's Clear button does.
    HistorySettings()->ClearHistory();
    ASSERT_TRUE(WaitFor([&] { return SavedHistory().isEmpty(); }));
    // Quitting gives the host another chance to save. Its document was opened before the clear, so
    // it must not return to the file.
    ASSERT_TRUE(hostA.Terminate());

    EXPECT_TRUE(SavedHistory().isEmpty())
        << SavedHistory().join(' ').toStdString() << hostA.GetErrorLines().join('\n').toStdString();
    // This instance takes in what A left and records the next document.
    const QString c = Document(QStringLiteral("c.txt"));
    session->GetDispatcher()->OpenPath(c);
    EXPECT_TRUE(WaitFor([&] { return SavedHistory() == QStringList{UriOf(c)}; }))
        << SavedHistory().join(' ').toStdString();
}

} // namespace
