/*
 * Runs the host program as a child process and judges it by its exit code, its messages and log
 * lines, and the files it leaves. A typical test plants documents, and perhaps a state file, in a
 * temporary folder, runs the host with a configuration home in there and then parses state.json to
 * compare the saved history. The fixture supplies paths, common arguments and the parsing; the
 * parameterised suites derive from it and take from a row what to plant and what to expect. Tests
 * that need a second user skip themselves unless run as root, and those for the other Qt's module
 * skip when its build is absent.
 */
#include "HostProcess.h"
#include "support/EndlessDevice.h"

#include "host/Common/Path.h"
#include "host/Common/URI.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <ostream>
#include <string>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets its own configuration folder and documents outside the
// system's temporary folder's reach: the host never records what lies in
// its excluded folder, so tests name one of their own.
class EndToEndTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The folder of the state file itself is not made here: the host has to create it, unless
        // a test that plants a state does so first.
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        QDir(dir.path()).mkpath(QStringLiteral("excluded"));
    }

    QString ConfigHome() const { return dir.path() + QStringLiteral("/config"); }
    QString StatePath() const
    {
        return ConfigHome() + QStringLiteral("/Recentor/recentor-host/state.json");
    }
    QString Excluded() const { return dir.path() + QStringLiteral("/excluded"); }

    // Writes a fixed line of text, replacing a file of the same name, and returns the path as put
    // together, with no links resolved. The folder must exist already, so a test that wants one
    // other than those from SetUp makes it first.
    QString Document(const QString& name, const QString& folder = QStringLiteral("docs"))
    {
        QString path = dir.path() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("some text\n");
        return path;
    }

    // Uses the project's own URI code and not QUrl, whose spelling of the same path could differ.
    static QString UriOf(const QString& path)
    {
        const Common::URI uri = Common::URIFromPath(Common::Path(path.toStdWString(), {}));
        return QString::fromStdString(uri.toString());
    }

    // Naming a folder replaces the host's default exclusion, the temporary folder. That is where
    // QTemporaryDir puts `dir` by default, so without the option the documents of most tests would
    // go unrecorded.
    QStringList Standard(const QStringList& arguments) const
    {
        return QStringList{QStringLiteral("--module"), QStringLiteral(RECENTOR_MODULE_PATH),
                           QStringLiteral("--excluded-location"), Excluded()} +
               arguments;
    }

    // Checks for exit code 0 on the way and returns just whether the host finished, so callers
    // assert on the result. Runs that are meant to fail call HostProcess::Run directly. Pass
    // `used` to set up the environment beforehand or to read the messages afterwards.
    bool RunHost(const QStringList& arguments, HostProcess* used = nullptr)
    {
        HostProcess local(ConfigHome());
        HostProcess& host = used ? *used : local;
        const bool finished = host.Run(arguments);
        EXPECT_EQ(host.GetExitCode(), 0) << host.GetErrorLines().join('\n').toStdString();
        return finished;
    }

    // Gives an empty array when the file is missing or cannot be opened.
    QByteArray StateBytes() const
    {
        QFile file(StatePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList SavedHistory() const
    {
        // A missing key or a value of another type gives an empty object or array at that step, so
        // a missing or broken file comes out as an empty history and not as an error.
        const QJsonObject values = QJsonDocument::fromJson(StateBytes())
                                       .object()
                                       .value(QStringLiteral("values"))
                                       .toObject();
        QStringList uris;
        for (const auto& uri : values.value(QStringLiteral("MRUHistoryItems"))
                                   .toObject()
                                   .value(QStringLiteral("strings"))
                                   .toArray())
            uris << uri.toString();
        return uris;
    }

    // Deleted with its contents when the test ends. Public, like the helpers, because the
    // functions in the rows further down are no members of the class.
    QTemporaryDir dir;
};

TEST_F(EndToEndTest, documentsFromTheCommandLineAreRememberedMostRecentFirst)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    const QString c = Document(QStringLiteral("c.txt"));
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a, b, c})));
    // The second run opens nothing, so the list must survive being read by a new process and left
    // by it in the same order.
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load")})));

    // Opened in the order a, b, c, so c leads.
    EXPECT_EQ(SavedHistory(), (QStringList{UriOf(c), UriOf(b), UriOf(a)}));
}

TEST_F(EndToEndTest, documentsInTheExcludedFolderAreNotRecorded)
{
    const QString kept = Document(QStringLiteral("kept.txt"));
    const QString scratch = Document(QStringLiteral("scratch.txt"), QStringLiteral("excluded"));
    // The scratch file is opened last: were it recorded, it would stand first in the list.
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), kept, scratch})));

    EXPECT_EQ(SavedHistory(), QStringList{UriOf(kept)});
}

TEST_F(EndToEndTest, theTemporaryFolderIsExcludedByDefault)
{
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    const QString kept = Document(QStringLiteral("kept.txt"));
    const QString scratch = Document(QStringLiteral("scratch.txt"), QStringLiteral("tmp"));
    HostProcess host(ConfigHome());
    host.SetEnvironment(QStringLiteral("TMPDIR"), dir.path() + QStringLiteral("/tmp"));
    // Standard() is left out on purpose, since it would name an excluded folder and so hide the
    // default under test.
    ASSERT_TRUE(RunHost({QStringLiteral("--module"), QStringLiteral(RECENTOR_MODULE_PATH),
                         QStringLiteral("--quit-after-load"), kept, scratch},
                        &host));

    EXPECT_EQ(SavedHistory(), QStringList{UriOf(kept)});
}

TEST_F(EndToEndTest, helpNamesTheExcludedFolder)
{
    const QString temporary = dir.path() + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    HostProcess host(ConfigHome());
    host.SetEnvironment(QStringLiteral("TMPDIR"), temporary);
    ASSERT_TRUE(RunHost({QStringLiteral("--help")}, &host));

    const QString help = host.GetOutput();
    EXPECT_TRUE(help.contains(QStringLiteral("--excluded-location <folder>")))
        << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("never added to the recent documents")))
        << help.toStdString();
    // The help shows the folder that applies to this very run, here the one from TMPDIR, and not a
    // fixed text.
    EXPECT_TRUE(help.contains(temporary)) << help.toStdString();
}

TEST_F(EndToEndTest, aKilledHostKeepsTheDocumentItOpened)
{
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    // Waits for the first save to be logged, so that the kill comes after the document was written
    // down but leaves no chance for a save on exit.
    ASSERT_TRUE(host.StartUntil(Standard({a}), QStringLiteral("state saved: ")))
        << host.GetErrorLines().join('\n').toStdString();
    host.Kill();
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load")})));

    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

TEST_F(EndToEndTest, stateFileIsPrivateToTheUser)
{
    ASSERT_TRUE(RunHost(
        Standard({QStringLiteral("--quit-after-load"), Document(QStringLiteral("a.txt"))})));
    // Besides the owner's access, Qt reports that of the current user as ReadUser and WriteUser. A
    // file of mode 0600 therefore gives these four flags, and one more for group or others would
    // fail the comparison.
    EXPECT_EQ(QFile::permissions(StatePath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(EndToEndTest, aMissingModuleIsReportedOnceAndTheHistoryIsKept)
{
    const QString a = Document(QStringLiteral("a.txt"));
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a})));
    // The bytes are kept, not the parsed list: without its module the host must leave the file
    // alone, and rewriting it with the same history would already be too much.
    const QByteArray before = StateBytes();
    const QString missing = dir.path() + QStringLiteral("/nowhere/RecentorPlugin.so");

    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost({QStringLiteral("--module"), missing, QStringLiteral("--quit-after-load"),
                         Document(QStringLiteral("b.txt"))},
                        &host));

    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(missing));
    // The document still opens: a missing module costs the user the history, not the editor.
    EXPECT_TRUE(host.GetErrorLines().join('\n').contains(QStringLiteral("opened: ")));
    EXPECT_EQ(StateBytes(), before);
}

TEST_F(EndToEndTest, aBrokenModuleFileIsReportedOnce)
{
    // A text file under the name of a library: it exists, so this is another case than a missing
    // module, but it cannot be loaded.
    const QString broken = Document(QStringLiteral("RecentorPlugin.so"));
    HostProcess host(ConfigHome());
    ASSERT_TRUE(
        RunHost({QStringLiteral("--module"), broken, QStringLiteral("--quit-after-load")}, &host));
    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(broken));
}

// The other Qt's build of the module crashed the host once its code ran;
// refused, it leaves a host that works without history and ends normally,
// also where the module's dialog was to be shown.
struct OtherQtCase
{
    const char* row;
    // DIR in an argument is replaced by the test's folder just before the run, as the rows are
    // built before that folder exists.
    QStringList arguments;
    int exitCode;
};

class OtherQtModuleTest : public EndToEndTest, public ::testing::WithParamInterface<OtherQtCase>
{
};

TEST_P(OtherQtModuleTest, isRefusedNamingBothVersionsAndTheHostDoesNotCrash)
{
    const QString module = QStringLiteral(RECENTOR_OTHER_QT_MODULE);
    if (!QFileInfo::exists(module))
        GTEST_SKIP() << "the other Qt's build is not there: " << module.toStdString();
    QStringList arguments = QStringList{QStringLiteral("--module"), module} + GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());

    HostProcess host(ConfigHome());
    // Run() and not RunHost(), which would insist on exit code 0 while the dialog's row expects 1.
    ASSERT_TRUE(host.Run(arguments)) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_EQ(host.GetExitCode(), GetParam().exitCode)
        << host.GetErrorLines().join('\n').toStdString();
    // At least one and not exactly one: a run that asked for the dialog's picture may add a
    // message about the dialog. The refusal has to come first.
    ASSERT_GE(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    const QString message = host.GetMessages().front();
    EXPECT_TRUE(message.contains(module)) << message.toStdString();
    // QT_VERSION_MAJOR is the version these tests are compiled with, so they must be built against
    // the same major version of Qt as the host.
    EXPECT_TRUE(message.contains(QStringLiteral("built for Qt %1, but this host runs Qt %2")
                                     .arg(RECENTOR_OTHER_QT_MAJOR)
                                     .arg(QT_VERSION_MAJOR)))
        << message.toStdString();
    // Turned away before it counts as loaded, so none of its code gets to crash the host.
    EXPECT_FALSE(host.GetErrorLines().join('\n').contains(QStringLiteral("module loaded")));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OtherQtModuleTest,
    ::testing::Values(OtherQtCase{"quitAfterLoad", {QStringLiteral("--quit-after-load")}, 0},
                      OtherQtCase{"historyProperties",
                                  {QStringLiteral("--screenshot"), QStringLiteral("DIR/shot.png"),
                                   QStringLiteral("--screenshot-view"),
                                   QStringLiteral("history-properties")},
                                  1}),
    [](const auto& info) { return std::string(info.param.row); });

TEST_F(EndToEndTest, aModuleForTheOtherQtIsRefusedInTheUsersLanguage)
{
    const QString module = QStringLiteral(RECENTOR_OTHER_QT_MODULE);
    if (!QFileInfo::exists(module))
        GTEST_SKIP() << "the other Qt's build is not there: " << module.toStdString();
    HostProcess host(ConfigHome());
    // LANGUAGE and LC_ALL would override LANG, so they say the same.
    host.SetEnvironment(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    host.SetEnvironment(QStringLiteral("LANGUAGE"), QStringLiteral("de_DE"));
    host.SetEnvironment(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    ASSERT_TRUE(
        RunHost({QStringLiteral("--module"), module, QStringLiteral("--quit-after-load")}, &host));
    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    // Each arg() fills the lowest marker left: the module's path, then its Qt version, then the
    // host's. The German sentence puts the path first, so the check covers that order too.
    EXPECT_TRUE(host.GetMessages().front().contains(
        QStringLiteral(
            "%1 wurde f\u00fcr Qt %2 erstellt, diese Anwendung l\u00e4uft aber mit Qt %3")
            .arg(module)
            .arg(RECENTOR_OTHER_QT_MAJOR)
            .arg(QT_VERSION_MAJOR)))
        << host.GetMessages().front().toStdString();
}

TEST_F(EndToEndTest, aCorruptStateFileIsReportedOnceAndKeptAside)
{
    QDir().mkpath(QFileInfo(StatePath()).absolutePath());
    // As 73 is odd, i * 73 + 11 modulo 256 takes each byte value exactly once: 11, 84, 157, 230,
    // 47 and so on. The result is no JSON, holds a zero byte and is the same on each run, so it
    // can be compared later.
    QByteArray garbage;
    for (int i = 0; i < 256; ++i)
        garbage.append(static_cast<char>((i * 73 + 11) & 0xFF));
    {
        // The block around the file closes it, and so flushes the bytes, before the host starts.
        QFile file(StatePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a}), &host));

    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    const QStringList aside = QDir(QFileInfo(StatePath()).absolutePath())
                                  .entryList({QStringLiteral("state.json.bad-*")}, QDir::Files);
    // One file and no more: setting the garbage aside must not be repeated within the run, for
    // instance by the save on exit.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(host.GetMessages().front().contains(aside.front()));
    QFile kept(QFileInfo(StatePath()).absolutePath() + QLatin1Char('/') + aside.front());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
    // With the damaged file out of the way the host starts with an empty history and writes a
    // fresh state that holds the new document.
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

TEST_F(EndToEndTest, aDocumentThatCannotBeOpenedIsReportedAndTheOthersOpen)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString missing = dir.path() + QStringLiteral("/docs/missing.txt");
    HostProcess host(ConfigHome());
    // The missing document comes first, so a host that stopped at the first failure would never
    // get to a.txt.
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), missing, a}), &host));

    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(missing));
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

// A state the user does not control: never read, never written through,
// one message naming the unsafe place. `plant` makes the place and returns
// the file whose bytes must stay as they are.
struct UnsafeRow
{
    const char* name;
    // Gets the test for its folders and documents, and the path at which the host will look for
    // its state.
    std::function<QString(EndToEndTest&, const QString& state)> plant;
    // Set where a folder has to be given to another user, which the system denies to ordinary
    // users.
    bool needsRoot;
};

class UnsafeStateTest : public EndToEndTest, public ::testing::WithParamInterface<UnsafeRow>
{
public:
    // The content is well formed, so that just the place or its mode can be the reason to refuse
    // it. Its foreign entry and its maximum of 4 would also show up if the host took the file
    // over. Makes the folder as needed.
    static QString PlantedState(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(R"({"format": "recentor-host-state", "version": 1, "values": {
            "maxHistoryItems": {"integer": 4},
            "MRUHistoryItems": {"strings": ["file:///planted/by/someone/else.txt"]}}})");
        return path;
    }

    // Needed after creation, because the umask narrows the mode of new files and folders while
    // chmod sets it exactly.
    static void Chmod(const QString& path, mode_t mode)
    {
        ::chmod(QFile::encodeName(path).constData(), mode);
    }
};

TEST_P(UnsafeStateTest, isNotUsedAndNotWrittenThrough)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand a folder to another user";
    // SetUp has already run when the row plants its state, so the folders it relies on are there.
    const QString kept = GetParam().plant(*this, StatePath());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const QByteArray before = keptFile.readAll();
    // Closed so that the open after the run starts again at the beginning and sees what is on the
    // disk by then.
    keptFile.close();

    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost(
        Standard({QStringLiteral("--quit-after-load"), Document(QStringLiteral("a.txt"))}), &host));

    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    // The message names the path where the host looked, even where the row returned the target of
    // a link.
    EXPECT_TRUE(host.GetMessages().front().contains(StatePath()));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), before);
    // No save whatever: the document opened in this run goes unrecorded rather than to a place
    // others control.
    EXPECT_FALSE(host.GetErrorLines().join('\n').contains(QStringLiteral("state saved")));
}

const UnsafeRow unsafeRows[] = {
    {"worldWritableFolder",
     [](EndToEndTest&, const QString& state) {
         const QString planted = UnsafeStateTest::PlantedState(state);
         // Whoever may write to a folder can replace the files in it, so the mode of the file
         // alone settles nothing.
         UnsafeStateTest::Chmod(QFileInfo(state).absolutePath(), 0777);
         return planted;
     },
     false},
    {"groupWritableFile",
     [](EndToEndTest&, const QString& state) {
         const QString planted = UnsafeStateTest::PlantedState(state);
         // With 0664 the group may write to the file, though its folder stays as mkpath made it.
         UnsafeStateTest::Chmod(planted, 0664);
         return planted;
     },
     false},
    {"linkIntoAWorldWritableFolder",
     [](EndToEndTest& test, const QString& state) {
         const QString shared = test.Excluded() + QStringLiteral("/shared");
         QDir().mkpath(shared);
         // The mode usual for /tmp: anyone may create files, and the sticky bit keeps users from
         // removing one another's. It still counts as unsafe.
         UnsafeStateTest::Chmod(shared, 01777);
         const QString target = UnsafeStateTest::PlantedState(shared + QStringLiteral("/s.json"));
         QDir().mkpath(QFileInfo(state).absolutePath());
         // The link takes the state's name. The row returns the target and not the link, so that a
         // write through the link would show up in the bytes compared.
         QFile::link(target, state);
         return target;
     },
     false},
    {"linkPlantedInAWorldWritableFolder",
     [](EndToEndTest& test, const QString& state) {
         // Someone else's link to one of the user's own files.
         const QString victim = test.Document(QStringLiteral("precious.txt"));
         QDir().mkpath(QFileInfo(state).absolutePath());
         // The victim is a plain document and no state, so a save that followed the link would
         // destroy the user's text.
         QFile::link(victim, state);
         UnsafeStateTest::Chmod(QFileInfo(state).absolutePath(), 0777);
         return victim;
     },
     false},
    {"folderOfAnotherUser",
     [](EndToEndTest&, const QString& state) {
         const QString planted = UnsafeStateTest::PlantedState(state);
         // The C library asks callers to check the result of chown, and the unused variable keeps
         // the compiler quiet. Just the folder changes hands; the file in it stays with root, as
         // this row runs as root alone.
         [[maybe_unused]] const int changed =
             ::chown(QFile::encodeName(QFileInfo(state).absolutePath()).constData(), 65534, 65534);
         return planted;
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Places, UnsafeStateTest, ::testing::ValuesIn(unsafeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged state: a start-and-quit finishes (the host process's own timeout
// is the hang guard), the damage is reported once, and the next state is
// a good one holding what was opened.
struct DamagedRow
{
    const char* name;
    // Puts the damage at the state's path, including the folder above it. Unlike the unsafe rows
    // it returns nothing, since the damaged file need not stay as it was.
    std::function<void(const QString& state)> plant;
    bool replaced; // false: kept as it is and not written (e.g. a device of another user)
};

class DamagedStateTest : public EndToEndTest, public ::testing::WithParamInterface<DamagedRow>
{
};

// Writes the bytes unchanged. It makes the folder first, as the host has not run yet and SetUp
// leaves the state's folder out.
void WriteState(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

TEST_P(DamagedStateTest, startAndQuitFinishAndTheDamageIsReported)
{
    GetParam().plant(StatePath());
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a}), &host));

    // Exactly one message: the start meets the damage, and the save on exit must not report it
    // again.
    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(StatePath()));
    if (GetParam().replaced) {
        // value(0) gives an empty string for an empty list, so a failed save shows as a mismatch
        // and not as a crash.
        EXPECT_EQ(SavedHistory().value(0), UriOf(a));
    }
}

const DamagedRow damagedRows[] = {
    {"fiftyMegabyteEntry",
     [](const QString& state) {
         // The raw strings close around the filler, so the text stays proper JSON with one entry
         // of 50 MiB: it is the size that is wrong, not the syntax.
         WriteState(state, R"({"format": "recentor-host-state", "version": 1, "values": {
             "maxHistoryItems": {"integer": 4}, "MRUHistoryItems": {"strings": ["file:///)" +
                               QByteArray(50 * 1024 * 1024, 'x') + R"("]}}})");
     },
     true},
    {"overlongEntry",
     [](const QString& state) {
         // As a file this is small, a little over 20000 bytes, so a limit on the file's size alone
         // would let it pass. The length of the single entry has to be noticed as well.
         WriteState(state, R"({"format": "recentor-host-state", "version": 1, "values": {
             "maxHistoryItems": {"integer": 4}, "MRUHistoryItems": {"strings": ["file:///)" +
                               QByteArray(20000, 'x') + R"("]}}})");
     },
     true},
    {"fifo",
     [](const QString& state) {
         // A plain open of a FIFO for reading waits for a writer, and none comes here: a host that
         // opened its state that way would hang at the start.
         QDir().mkpath(QFileInfo(state).absolutePath());
         ::mkfifo(QFile::encodeName(state).constData(), 0600);
     },
     true},
    {"linkToDevZero",
     [](const QString& state) {
         const QString folder = QFileInfo(state).absolutePath();
         QDir().mkpath(folder);
         // Reading what the link names until its end would not finish, so the host has to look at
         // the kind of file, or stop at a limit.
         QFile::link(EndlessDevice(folder + QStringLiteral("/devices")), state);
     },
     // The device's folder is the user's own only for root.
     ::geteuid() == 0},
    {"listUnderTheMaximum",
     [](const QString& state) {
         // The JSON is sound but the maximum has the wrong type: a list with the string "4" where
         // an integer belongs.
         WriteState(state, R"({"format": "recentor-host-state", "version": 1, "values": {
             "maxHistoryItems": {"strings": ["4"]}, "MRUHistoryItems": {"strings": []}}})");
     },
     true},
    {"maximumZero",
     [](const QString& state) {
         // The right type this time, but a value out of range: zero must be reported as damage and
         // not accepted as a wish for no history.
         WriteState(state, R"({"format": "recentor-host-state", "version": 1, "values": {
             "maxHistoryItems": {"integer": 0}, "MRUHistoryItems": {"strings": []}}})");
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Files, DamagedStateTest, ::testing::ValuesIn(damagedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Links neither split one file into two entries nor carry a file of the
// excluded folder past the exclusion.
struct LinkRow
{
    const char* name;
    // Returns the arguments to open and the history expected, as paths.
    std::function<std::pair<QStringList, QStringList>(EndToEndTest&)> plant;
};

class LinkedPathTest : public EndToEndTest, public ::testing::WithParamInterface<LinkRow>
{
};

TEST_P(LinkedPathTest, documentsAreKnownByTheirResolvedPath)
{
    const auto [arguments, expected] = GetParam().plant(*this);
    ASSERT_TRUE(RunHost(Standard(QStringList{QStringLiteral("--quit-after-load")} + arguments)));
    // Rows speak of plain paths, which are turned into URIs here in the order in which the history
    // should list them.
    QStringList uris;
    for (const QString& path : expected)
        uris << UriOf(path);
    EXPECT_EQ(SavedHistory(), uris);
}

const LinkRow linkRows[] = {
    {"excludedFileThroughALink",
     [](EndToEndTest& test) {
         const QString scratch = test.Document(QStringLiteral("s.txt"), QStringLiteral("excluded"));
         // The link lies in docs as kept.txt.lnk and points into the excluded folder. Judged by
         // its own path it would be recorded, hence the empty list of expected paths.
         const QString link = test.Document(QStringLiteral("kept.txt")) + QStringLiteral(".lnk");
         QFile::link(scratch, link);
         return std::make_pair(QStringList{link}, QStringList{});
     }},
    {"oneFileUnderTwoSpellings",
     [](EndToEndTest& test) {
         const QString real = test.Document(QStringLiteral("a.txt"));
         // This spelling enters the excluded folder and leaves it again by "..", and ends in a
         // link to docs. Both arguments thus lead to docs/a.txt; compared as text, the second
         // would seem to be excluded or a file of its own.
         const QString alias = test.Excluded() + QStringLiteral("/../alias");
         QFile::link(QFileInfo(real).absolutePath(), alias);
         return std::make_pair(QStringList{real, alias + QStringLiteral("/a.txt")},
                               QStringList{real});
     }},
};

INSTANTIATE_TEST_SUITE_P(Links, LinkedPathTest, ::testing::ValuesIn(linkRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEndTest, anExcludedLocationGivenThroughALinkExcludes)
{
    const QString scratch = Document(QStringLiteral("s.txt"), QStringLiteral("excluded"));
    const QString link = dir.path() + QStringLiteral("/excluded-link");
    // The option names the link while the document is given by its real path, so both sides must
    // be resolved before they are compared.
    QFile::link(Excluded(), link);
    ASSERT_TRUE(
        RunHost({QStringLiteral("--module"), QStringLiteral(RECENTOR_MODULE_PATH),
                 QStringLiteral("--excluded-location"), link, QStringLiteral("--quit-after-load"),
                 scratch, Document(QStringLiteral("kept.txt"))}));
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(dir.path() + QStringLiteral("/docs/kept.txt"))});
}

// Ended by the desktop session or the terminal: like Quit, with the exit
// save and status 0.
class TerminationSignalTest : public EndToEndTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(TerminationSignalTest, endsTheHostLikeQuit)
{
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    // The first save has to be over before the signal is sent, or it could be mistaken for the
    // save on exit when the two are counted.
    ASSERT_TRUE(host.StartUntil(Standard({a}), QStringLiteral("state saved: ")));
    // Both wordings count, because a save on exit that finds nothing new is logged as unchanged.
    const auto saves = [&host] {
        return host.GetErrorLines()
            .filter(QRegularExpression(QStringLiteral("state (saved|unchanged): ")))
            .size();
    };
    const int before = saves();
    ASSERT_TRUE(host.Signal(GetParam())) << host.GetErrorLines().join('\n').toStdString();

    EXPECT_EQ(host.GetExitCode(), 0);
    // Exactly one more: the signal leads to the save on exit, and does so once.
    EXPECT_EQ(saves(), before + 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

// In English, glibc calls these signals Terminated, Interrupt and Hangup, which are valid in a
// test's name. A signal described in several words, such as SIGSEGV, would need another way to
// name it.
INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(::strsignal(info.param)); });

// A document that is not a regular file is refused without blocking: the
// host opens the rest, and SIGTERM still ends it as Quit does.
struct SpecialFileRow
{
    const char* name;
    std::function<QString(EndToEndTest&)> make;
};

// Googletest finds this overload through the type of its argument and prints the row by name;
// otherwise it would show the raw bytes of the struct.
void PrintTo(const SpecialFileRow& row, std::ostream* out)
{
    *out << row.name;
}

class SpecialFileTest : public EndToEndTest, public ::testing::WithParamInterface<SpecialFileRow>
{
};

TEST_P(SpecialFileTest, isRefusedAndTheHostStillEndsOnSigterm)
{
    const QString special = GetParam().make(*this);
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    // The special file comes first: if opening it blocked, a.txt would not be reached, no save
    // would be logged and the wait would fail.
    ASSERT_TRUE(host.StartUntil(Standard({special, a}), QStringLiteral("state saved: ")))
        << host.GetErrorLines().join('\n').toStdString();
    ASSERT_TRUE(host.Terminate()) << host.GetErrorLines().join('\n').toStdString();

    EXPECT_EQ(host.GetExitCode(), 0);
    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    // One message, and it is about the special file, so the ordinary document next to it opened
    // without complaint.
    EXPECT_TRUE(host.GetMessages().front().contains(special));
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(SpecialFileRow{"fifo",
                                     [](EndToEndTest& test) {
                                         // Nothing ever opens the other end of this FIFO, so
                                         // waiting for its content would last until the process is
                                         // killed.
                                         const QString fifo =
                                             test.dir.path() + QStringLiteral("/docs/fifo");
                                         ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
                                         return fifo;
                                     }},
                      SpecialFileRow{"endlessDevice",
                                     [](EndToEndTest& test) {
                                         return EndlessDevice(test.dir.path() +
                                                              QStringLiteral("/devices"));
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEndTest, aDocumentTheEditorWouldChangeIsOpenedReadOnlyWithANotice)
{
    const QString path = dir.path() + QStringLiteral("/docs/latin1.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In UTF-8 the byte 0xE9 opens a sequence of three, but a line break follows, so the text
        // is not valid. An editor that decoded it as UTF-8 could not write the same byte back.
        file.write("caf\xE9\n");
    }
    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), path}), &host));

    // The notice is looked for in the log and must appear once. Being read-only does not keep the
    // document out of the history.
    const QStringList notes = host.GetErrorLines().filter(QStringLiteral("read-only"));
    ASSERT_EQ(notes.size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(notes.front().contains(path));
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(path)});
}

// A damaged state file brings up a box before the main loop runs; the one
// signal must still end the host, with its exit save.
TEST_F(EndToEndTest, aSignalWhileAStartUpBoxIsOpenEndsTheHost)
{
    QDir().mkpath(QFileInfo(StatePath()).absolutePath());
    {
        QFile file(StatePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"damaged");
    }
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    // Called in this test alone: the box has to be really open for the signal to meet it.
    host.ShowMessageBoxes();
    ASSERT_TRUE(host.Launch(Standard({a})));
    // The file is set aside just before the box comes up.
    const QDir folder(QFileInfo(StatePath()).absolutePath());
    // Looks every 20 milliseconds for at most 30 seconds. The assertion after the loop tells a
    // file that turned up from a timeout.
    QElapsedTimer timer;
    timer.start();
    while (folder.entryList({QStringLiteral("state.json.bad-*")}, QDir::Files).isEmpty() &&
           timer.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_FALSE(folder.entryList({QStringLiteral("state.json.bad-*")}, QDir::Files).isEmpty());

    ASSERT_TRUE(host.Terminate()) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_EQ(host.GetExitCode(), 0);
    // Nobody answers the box, and still the document from the command line must be opened and
    // saved before the host ends.
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

// Text-only options need no display: no platform plug-in is loaded at all.
struct TextOptionRow
{
    const char* name;
    const char* option;
    // Need only occur somewhere in standard output, so the wording around it may change freely.
    const char* expected;
};

class TextOptionTest : public EndToEndTest, public ::testing::WithParamInterface<TextOptionRow>
{
};

TEST_P(TextOptionTest, worksWithoutADisplay)
{
    // Started with a plain QProcess, as the environment must lose variables here and no
    // configuration home is needed.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // With no display to connect to, Qt aborts a program that tries to load the xcb plug-in. A
    // normal exit therefore shows that the option was answered before any graphical set-up.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RECENTOR_HOST_EXECUTABLE),
                  {QString::fromLatin1(GetParam().option)});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().contains(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Options, TextOptionTest,
                         ::testing::Values(TextOptionRow{"help", "--help", "--state-file"},
                                           TextOptionRow{"version", "--version",
                                                         "recentor-host " RECENTOR_VERSION}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host's name, not its file's, names the folder of its state: a copy
// installed under another name keeps the same history.
TEST_F(EndToEndTest, aRenamedCopyOfTheHostKeepsItsStateUnderTheHostsName)
{
    const QString copy = dir.path() + QStringLiteral("/renamed-editor");
    // QFile::copy takes the permissions along, so the copy can be started.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECENTOR_HOST_EXECUTABLE), copy));
    const QString a = Document(QStringLiteral("a.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set by hand, as this run goes round HostProcess in order to start the copy. The history is
    // then read from StatePath(), which holds the host's usual name.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(copy, Standard({QStringLiteral("--quit-after-load"), a}));
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

TEST_F(EndToEndTest, anUnknownScreenshotViewIsRefusedByNameBeforeAnythingIsShown)
{
    const QString picture = dir.path() + QStringLiteral("/shot.png");
    HostProcess host(ConfigHome());
    ASSERT_TRUE(
        host.Run(Standard({QStringLiteral("--screenshot"), picture,
                           QStringLiteral("--screenshot-view"), QStringLiteral("toolbar")})));

    // Status 1 is what the test is after, hence Run() above and not RunHost().
    EXPECT_EQ(host.GetExitCode(), 1);
    EXPECT_TRUE(host.GetErrorLines().join('\n').contains(
        QStringLiteral("Unknown screenshot view: toolbar")))
        << host.GetErrorLines().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(picture));
    // The view's name is checked before the history comes into play, so a mistyped one leaves no
    // state file behind.
    EXPECT_FALSE(QFileInfo::exists(StatePath()));
}

// The documentation's pictures as `./dev demo --screenshot` takes them: the
// view the command line names, the picture written and logged, or the run
// ends with status 1 and a message naming what went wrong.
struct ScreenshotRow
{
    const char* name;
    QStringList arguments; // DIR stands for the test's folder
    // Anything but 0 also means that no picture may be found afterwards.
    int exitCode;
    const char* says; // in standard error
    // Tells the main window from the dialog by the picture's width; not looked at in rows that
    // yield no picture.
    bool wholeWindow;
};

// Serves failure output as the overload for SpecialFileRow does: the row's name instead of its
// bytes.
void PrintTo(const ScreenshotRow& row, std::ostream* out)
{
    *out << row.name;
}

class ScreenshotRunTest : public EndToEndTest, public ::testing::WithParamInterface<ScreenshotRow>
{
};

TEST_P(ScreenshotRunTest, writesTheNamedViewOrSaysWhyNot)
{
    // A row may bring its own --module. It then follows the one from Standard(), and the row
    // without the module relies on the later one taking effect.
    QStringList arguments = Standard(GetParam().arguments);
    arguments << Document(QStringLiteral("a.txt"));
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    // Read back from the finished arguments, with DIR already replaced. Each row has to pass
    // --screenshot with a path after it: without the option indexOf gives -1, and index 0 would
    // pick "--module".
    const QString picture = arguments[arguments.indexOf(QStringLiteral("--screenshot")) + 1];
    HostProcess host(ConfigHome());
    ASSERT_TRUE(host.Run(arguments)) << host.GetErrorLines().join('\n').toStdString();

    const QString errors = host.GetErrorLines().join('\n');
    EXPECT_EQ(host.GetExitCode(), GetParam().exitCode) << errors.toStdString();
    EXPECT_TRUE(errors.contains(
        QString::fromUtf8(GetParam().says).replace(QStringLiteral("DIR"), dir.path())))
        << errors.toStdString();
    const QImage written(picture);
    // A QImage is null when its file is missing as well as when it cannot be decoded, so this one
    // line demands a readable picture after status 0 and none after a failure.
    EXPECT_EQ(written.isNull(), GetParam().exitCode != 0);
    if (!written.isNull()) {
        // The main window is 760 pixels wide; the dialog alone is far narrower.
        EXPECT_EQ(written.width() >= 760, GetParam().wholeWindow) << written.width();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ScreenshotRunTest,
    ::testing::Values(
        ScreenshotRow{"fileMenuByDefault",
                      {QStringLiteral("--screenshot"), QStringLiteral("DIR/shot.png")},
                      0,
                      "recentor-host: screenshot: DIR/shot.png",
                      true},
        ScreenshotRow{"fileMenuByName",
                      {QStringLiteral("--screenshot"), QStringLiteral("DIR/shot.png"),
                       QStringLiteral("--screenshot-view"), QStringLiteral("file-menu")},
                      0,
                      "recentor-host: screenshot: DIR/shot.png",
                      true},
        ScreenshotRow{"historyProperties",
                      {QStringLiteral("--screenshot"), QStringLiteral("DIR/shot.png"),
                       QStringLiteral("--screenshot-view"), QStringLiteral("history-properties")},
                      0,
                      "recentor-host: screenshot: DIR/shot.png",
                      false},
        ScreenshotRow{"intoAMissingFolder",
                      {QStringLiteral("--screenshot"), QStringLiteral("DIR/missing/shot.png")},
                      1,
                      "recentor-host: error: The screenshot could not be written to "
                      "DIR/missing/shot.png.",
                      true},
        ScreenshotRow{"historyPropertiesWithoutTheModule",
                      {QStringLiteral("--module"), QStringLiteral("DIR/nowhere/RecentorPlugin.so"),
                       QStringLiteral("--screenshot"), QStringLiteral("DIR/shot.png"),
                       QStringLiteral("--screenshot-view"), QStringLiteral("history-properties")},
                      1,
                      "recentor-host: error: The History Properties dialog did not open.",
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// The folders from the configuration folder down to the state's, each
// with its mode, after the host created them under `mask`.
class CreatedFolderTest : public EndToEndTest, public ::testing::WithParamInterface<mode_t>
{
};

TEST_P(CreatedFolderTest, arePrivateWhateverTheUmask)
{
    // Does not exist yet: just a folder that the host makes itself can show which mode the host
    // gives it.
    const QString config = ConfigHome() + QStringLiteral("/new");
    HostProcess host(config);
    // The shell sets the umask and then replaces itself with the host. The second "sh" becomes $0,
    // so "$@" holds the host's command line unchanged. The umask is written in octal with at least
    // three digits: 0022, which is 18, gives 022.
    host.SetLauncher(
        {QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("umask %1 && exec \"$@\"").arg(GetParam(), 3, 8, QLatin1Char('0')),
         QStringLiteral("sh")});
    ASSERT_TRUE(RunHost(
        Standard({QStringLiteral("--quit-after-load"), Document(QStringLiteral("a.txt"))}), &host));
    // Makes sure a save took place, as otherwise a missing folder would be the first sign of a
    // quite different failure.
    ASSERT_TRUE(host.GetErrorLines().join('\n').contains(QStringLiteral("state saved: ")))
        << host.GetErrorLines().join('\n').toStdString();
    for (const QString& folder : {config, config + QStringLiteral("/Recentor"),
                                  config + QStringLiteral("/Recentor/recentor-host")}) {
        // The word struct is needed because stat is also the name of a function; the braces start
        // it off zeroed.
        struct stat status
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
        // The mask drops the file type and keeps the permissions with the three special bits. A
        // folder created with 0777 would end up as 0777 under umask 000 and as 0755 under 022, so
        // 0700 in each case must be the host's own doing.
        EXPECT_EQ(status.st_mode & 07777, 0700u) << folder.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Umasks, CreatedFolderTest, ::testing::Values(0000, 0022, 0077), [](const auto& info) {
        // Gives umask000, umask022 and umask077; printed in decimal, 0022 would appear as 18.
        return "umask" +
               QString::number(info.param, 8).rightJustified(3, QLatin1Char('0')).toStdString();
    });

// Serves as user id and as group id. The system calls take the bare number, so no account has to
// exist for it.
constexpr uid_t OtherUser = 65534;

// Runs `work` as another user in a child process until Stop().
class OtherUserProcess
{
public:
    // The child starts as a copy of the test, so `work` sees the variables as they were at the
    // fork, and nothing it does to them reaches the parent. Needs root, as an ordinary user cannot
    // change ids.
    explicit OtherUserProcess(const std::function<void()>& work)
    {
        child = ::fork();
        if (child == 0) {
            // The group goes first, because once root is given up with setresuid the group can no
            // longer be changed. Real, effective and saved ids are all set, which leaves no way
            // back. If either call fails, the child quits rather than do the work as root.
            if (::setresgid(OtherUser, OtherUser, OtherUser) != 0 ||
                ::setresuid(OtherUser, OtherUser, OtherUser) != 0)
                ::_exit(1);
            // Should the work return, _exit ends the child on the spot. Without it the copy would
            // go on running the test, and a normal exit would run the exit handlers it inherited.
            work();
            ::_exit(0);
        }
    }
    ~OtherUserProcess() { Stop(); }
    // A second object with the same process id would signal it again after it was reaped, when the
    // number may belong to another process.
    OtherUserProcess(const OtherUserProcess&) = delete;
    OtherUserProcess& operator=(const OtherUserProcess&) = delete;

    void Stop()
    {
        // Covers a failed fork, which leaves -1, and a repeated call, as from the destructor after
        // an explicit Stop(). With -1, kill would signal all processes it may reach.
        if (child <= 0)
            return;
        ::kill(child, SIGKILL);
        // Waiting makes sure that the child is gone, and its work with it, when Stop() returns; it
        // also clears the process table entry.
        int status = 0;
        ::waitpid(child, &status, 0);
        child = -1;
    }

private:
    pid_t child = -1;
};

// A folder above the state's that others may write to (as the host made
// ~/.config/Recentor under umask 000): another user swaps the state folder
// with one of theirs, whose state.json names one of the user's files.
TEST_F(EndToEndTest, aStateFolderOthersCanSwapIsRefusedAndNothingIsWrittenThroughIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const QString shared = ConfigHome() + QStringLiteral("/Recentor");
    const QString state = StatePath();
    const QString theirs = shared + QStringLiteral("/theirs");
    const QString victim = Document(QStringLiteral("notes.txt"));
    // The state folder itself ends up private, with mode 0700, and just the folder above it is
    // open to others. A check that looked at the last folder alone would find nothing wrong.
    QDir().mkpath(QFileInfo(state).absolutePath());
    ::chmod(QFile::encodeName(QFileInfo(state).absolutePath()).constData(), 0700);
    ::chmod(QFile::encodeName(shared).constData(), 0777);
    // A folder made by QTemporaryDir is closed to other users, who need search permission on each
    // folder on the way down to `shared`.
    for (const QString& open : {dir.path(), ConfigHome()})
        ::chmod(QFile::encodeName(open).constData(), 0755);
    QDir().mkpath(theirs);
    ::chown(QFile::encodeName(theirs).constData(), OtherUser, OtherUser);
    ::chmod(QFile::encodeName(theirs).constData(), 0777);
    // If a run wrote through this link, the text of notes.txt would change, which is checked at
    // the end.
    QFile::link(victim, theirs + QStringLiteral("/state.json"));
    // Both names are encoded before the fork, so the child has nothing to do but repeat one system
    // call.
    const QByteArray mine = QFile::encodeName(QFileInfo(state).absolutePath());
    const QByteArray other = QFile::encodeName(theirs);
    OtherUserProcess swapper([&] {
        // RENAME_EXCHANGE swaps the two names in a single step, so there is a folder under either
        // name at any moment. Repeated without a pause, a swap can fall between the host's check
        // of a folder and its use.
        for (;;)
            ::renameat2(AT_FDCWD, mine.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
    });

    // Where the swaps fall is a matter of timing, so one run proves little. Twenty runs, each with
    // a document of its own, must all be refused.
    for (int run = 0; run < 20; ++run) {
        HostProcess host(ConfigHome());
        ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"),
                                      Document(QStringLiteral("a%1.txt").arg(run))}),
                            &host));
        const QString log = host.GetErrorLines().join('\n');
        ASSERT_EQ(host.GetMessages().size(), 1) << run << log.toStdString();
        // The message has to name the open folder above the state's, as that is where the fault
        // lies, whichever of the two folders is in place at the moment.
        EXPECT_TRUE(host.GetMessages().front().contains(shared)) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("state saved: "))) << log.toStdString();
    }
    // Ends the swapping before the folders are listed, so that their names hold still. If an
    // assertion above leaves the test early, the destructor does it.
    swapper.Stop();

    QFile notes(victim);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("some text\n"));
    // Nothing of the user's in either folder, wherever the swaps left them.
    QStringList entries;
    // One folder holds the planted link and the other should be empty, but which is which depends
    // on the number of swaps. Joining both lists makes that irrelevant, and a lock, temporary or
    // saved file in either would show as an extra entry.
    for (const QString& folder : {QFileInfo(state).absolutePath(), theirs})
        entries << QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(entries, QStringList{QStringLiteral("state.json")});
}

// Another user's file where the state belongs, which this user cannot even
// read: refused, not moved aside and replaced by one of this user's.
TEST_F(EndToEndTest, anotherUsersStateFileIsRefusedAndKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two other users";
    // The id under which the host runs. It must be neither OtherUser nor root, whom a file's mode
    // does not stop from reading it.
    constexpr uid_t User = 65533;
    const QString state = StatePath();
    QDir().mkpath(QFileInfo(state).absolutePath());
    {
        QFile file(state);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("theirs");
    }
    ::chmod(QFile::encodeName(state).constData(), 0600);
    ::chown(QFile::encodeName(state).constData(), OtherUser, OtherUser);
    // The host's user owns these folders and so would be allowed to rename the file or put another
    // in its place. What holds the host back must be the owner of the file.
    for (const QString& folder : {ConfigHome(), ConfigHome() + QStringLiteral("/Recentor"),
                                  QFileInfo(state).absolutePath()})
        ::chown(QFile::encodeName(folder).constData(), User, User);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString document = Document(QStringLiteral("a.txt"));

    HostProcess host(ConfigHome());
    // Starts the host under the given ids. --clear-groups drops the supplementary groups that
    // would otherwise be inherited from root, and the final -- ends setpriv's own options.
    host.SetLauncher({QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(User),
                      QStringLiteral("--regid=%1").arg(User), QStringLiteral("--clear-groups"),
                      QStringLiteral("--")});
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), document}), &host));

    const QString log = host.GetErrorLines().join('\n');
    ASSERT_EQ(host.GetMessages().size(), 1) << log.toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(QStringLiteral("belongs to another user")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("state saved: "))) << log.toStdString();
    // The lock file is all that the run may add: no state.json.bad copy and no temporary. Hidden
    // files and special ones are listed too, so nothing is overlooked.
    EXPECT_EQ(
        QDir(QFileInfo(state).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        (QStringList{QStringLiteral("state.json"), QStringLiteral("state.json.lock")}));
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(state).constData(), &status), 0);
    // A replacement written by the host would belong to User, even if its name and mode were the
    // same.
    EXPECT_EQ(status.st_uid, OtherUser);
}

// The XDG Base Directory rule: a relative XDG_CONFIG_HOME is ignored.
TEST_F(EndToEndTest, aRelativeConfigurationFolderIsIgnored)
{
    const QString home = dir.path() + QStringLiteral("/home");
    const QString work = dir.path() + QStringLiteral("/work");
    QDir().mkpath(home);
    QDir().mkpath(work);
    HostProcess host(QStringLiteral("relative/config"));
    host.SetEnvironment(QStringLiteral("HOME"), home);
    // Were the relative path honoured, it would be resolved against this folder and leave
    // "relative" behind in it, which the last check would notice.
    host.SetWorkingDirectory(work);
    ASSERT_TRUE(RunHost(
        Standard({QStringLiteral("--quit-after-load"), Document(QStringLiteral("a.txt"))}), &host));

    EXPECT_TRUE(
        QFileInfo::exists(home + QStringLiteral("/.config/Recentor/recentor-host/state.json")))
        << host.GetErrorLines().join('\n').toStdString();
    // Hidden entries are included, as a configuration folder such as .config would be one.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

struct LeftoverRow
{
    const char* name;
    const char* suffix; // after "state.json"
    bool removed;
};

class LeftoverTest : public EndToEndTest, public ::testing::WithParamInterface<LeftoverRow>
{
};

// Only what a killed save of the host leaves goes; the user's own copies
// beside the state stay, whatever they are called.
TEST_P(LeftoverTest, onlyTheHostsOwnTemporariesAreRemovedAtTheNextStart)
{
    // Leaves a sound state and its folder, so that the leftover is the one odd thing the next
    // start finds.
    ASSERT_TRUE(RunHost(
        Standard({QStringLiteral("--quit-after-load"), Document(QStringLiteral("a.txt"))})));
    // Placed right beside the state file, with a name that starts with the state's own.
    const QString leftover = StatePath() + QLatin1String(GetParam().suffix);
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"partial");
    }
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load")})));
    EXPECT_EQ(QFileInfo::exists(leftover), !GetParam().removed);
}

// Of these names just the first goes: .recentor-tmp- followed by twelve characters and nothing
// more. With eleven, or with .mine after the twelve, the file stays. ORIG01, 2024v1 and Ab12Cd
// have six characters, like the endings that mkstemp picks, so a looser rule for temporaries would
// delete them.
const LeftoverRow leftoverRows[] = {
    {"hostTemporary", ".recentor-tmp-0123456789ab", true},
    {"backup", ".backup", false},
    {"orig01", ".ORIG01", false},
    {"versioned", ".2024v1", false},
    {"sixLetters", ".Ab12Cd", false},
    {"notes", ".notes", false},
    {"hostTemporaryWithSuffix", ".recentor-tmp-0123456789ab.mine", false},
    {"hostTemporaryShort", ".recentor-tmp-0123456789a", false},
};

INSTANTIATE_TEST_SUITE_P(Names, LeftoverTest, ::testing::ValuesIn(leftoverRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A state with a large value of a key the host does not know, written
// compactly as a state file, `bytes` long give or take one string.
QByteArray StateWithForeignValue(qint64 bytes)
{
    const QByteArray head = "{\"format\":\"recentor-host-state\",\"version\":1,\"values\":{"
                            "\"maxHistoryItems\":{\"integer\":4},\"otherTool\":{\"strings\":[";
    const QByteArray tail = "]}}}";
    QByteArray text = head;
    // The cast is for Qt 5, where reserve takes an int, and bounds `bytes` to what an int can
    // hold.
    text.reserve(static_cast<int>(bytes) + 16);
    // A further string with its comma takes 4 bytes, the first one 3. The loop runs while 4 more
    // and the tail still fit, so the text does not exceed `bytes` and falls short of it by at most
    // 3, provided that head and tail fit in the first place.
    while (text.size() + tail.size() + 4 <= bytes)
        text += text.size() == head.size() ? "\"x\"" : ",\"x\"";
    return text + tail;
}

// Kept values of other tools must not swell the file past what the next
// start reads, and a save that would is refused rather than written.
struct ForeignValueRow
{
    const char* name;
    qint64 size;
    // If false, the save must be refused and the file must stay as it was, byte for byte.
    bool saved;
};

class ForeignValueTest : public EndToEndTest, public ::testing::WithParamInterface<ForeignValueRow>
{
};

TEST_P(ForeignValueTest, theNextStartReadsWhatTheHostLeft)
{
    QDir().mkpath(QFileInfo(StatePath()).absolutePath());
    const QByteArray before = StateWithForeignValue(GetParam().size);
    {
        QFile file(StatePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    const QString a = Document(QStringLiteral("a.txt"));
    // Two processes with messages of their own: the first meets the large value and tries to add a
    // document, the second shows whether what it left can be read.
    HostProcess first(ConfigHome());
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a}), &first));
    HostProcess next(ConfigHome());
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load")}), &next));

    // Holds for both rows: after a refused save the old file is still in place, and that one is
    // small enough to read.
    EXPECT_TRUE(next.GetMessages().isEmpty()) << next.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(QDir(QFileInfo(StatePath()).absolutePath())
                    .entryList({QStringLiteral("state.json.bad-*")}, QDir::Files)
                    .isEmpty());
    const QByteArray after = StateBytes();
    // 4 MiB, or 4194304 bytes, counted on the file as it is on the disk and not on the values in
    // it.
    EXPECT_LE(after.size(), 4 * 1024 * 1024);
    const QJsonArray foreign = QJsonDocument::fromJson(after)
                                   .object()
                                   .value(QStringLiteral("values"))
                                   .toObject()
                                   .value(QStringLiteral("otherTool"))
                                   .toObject()
                                   .value(QStringLiteral("strings"))
                                   .toArray();
    // Each "x" in quotes is one string of the foreign list, so counting them in the original text
    // gives the number that must have been kept.
    EXPECT_EQ(foreign.size(), before.count("\"x\""));
    if (GetParam().saved) {
        EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
        EXPECT_TRUE(first.GetMessages().isEmpty())
            << first.GetErrorLines().join('\n').toStdString();
    } else {
        // The refusal costs the new document its place in the history, but the values of the other
        // tool are untouched.
        EXPECT_EQ(after, before);
        ASSERT_EQ(first.GetMessages().size(), 1) << first.GetErrorLines().join('\n').toStdString();
        EXPECT_TRUE(first.GetMessages().front().contains(QStringLiteral("4 MB")));
    }
}

// 800 KiB leave ample room for the history. The second size leaves about 64 bytes below the limit:
// the file can still be read, but the list with the path of a.txt no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ForeignValueTest,
    ::testing::Values(ForeignValueRow{"eightHundredKilobytes", 800 * 1024, true},
                      ForeignValueRow{"justBelowTheLimit", 4 * 1024 * 1024 - 64, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
