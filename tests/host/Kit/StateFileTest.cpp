/*
 * Puts StateFile through saving, loading, updating and cleaning up with real files, in a temporary
 * folder made anew for each test. A typical test saves a MemoryStateData or writes raw bytes to
 * state.json, then reads the result back through another StateFile, so that nothing held by the
 * first instance can hide a loss. Save, Load and Update return a QString: an empty one means there
 * is nothing to tell, while a text may be a refusal or just a notice about a repair. The
 * value-parameterised suites run one body over damaged, repairable and largest-size inputs.
 */
#include "host/Kit/State/StateFile.h"

#include "host/Application/MemoryStateData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

namespace {

using StateData = HostServices::MemoryStateData;
using HostKit::StateFile;

class StateFileTest : public ::testing::Test
{
protected:
    QString PathIn(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    // ASSERT_TRUE returns from this helper alone, so a file that cannot be opened marks the test
    // as failed while the caller still runs on. WriteOnly empties an existing file first, which
    // lets a test write over a saved state.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList AsideFiles() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("state.json.bad-*")}, QDir::Files);
    }

    // The mask drops the file-type bits, leaving for example 0600 of a regular file's 0100600. The
    // buffer starts as zeros, so a failed stat does not lead to reading uninitialised memory.
    static mode_t Mode(const QString& path)
    {
        struct stat info
        {
        };
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 0777;
    }

    QTemporaryDir dir;
};

// The values are picked to expose a lossy format: 4294967295 does not fit a signed 32-bit integer,
// the entries c, a, b would change places if sorted, one entry holds a character outside ASCII,
// and an empty list must stay distinct from a missing one. The folder sub does not exist yet, so
// Save has to make it.
TEST_F(StateFileTest, savedValuesComeBackInOrder)
{
    StateData saved;
    saved.SetInteger(L"maxHistoryItems", 7, true);
    saved.SetInteger(L"largest", std::numeric_limits<std::uint32_t>::max(), true);
    saved.SetStringList(L"MRUHistoryItems", {L"file:///c", L"file:///a", L"file:///b\u00e9"}, true);
    saved.SetStringList(L"empty", {}, true);
    StateFile file(PathIn(QStringLiteral("sub/state.json")));
    ASSERT_EQ(file.Save(saved), QString());

    StateData loaded;
    ASSERT_EQ(StateFile(file.GetPath()).Load(loaded), QString());
    EXPECT_EQ(loaded.GetIntegers(), saved.GetIntegers());
    EXPECT_EQ(loaded.GetStringLists(), saved.GetStringLists());
}

TEST_F(StateFileTest, missingFileIsAnEmptyState)
{
    StateData loaded;
    loaded.SetInteger(L"stale", 1, true);
    EXPECT_EQ(StateFile(PathIn(QStringLiteral("state.json"))).Load(loaded), QString());
    EXPECT_TRUE(loaded.GetKeys().empty());
}

TEST_F(StateFileTest, fileIsReadableByItsOwnerOnly)
{
    const QString path = PathIn(QStringLiteral("state.json"));
    Write(path, StateFile::Serialise(StateData()));
    ::chmod(QFile::encodeName(path).constData(), 0644);
    StateData changed;
    changed.SetInteger(L"maxHistoryItems", 3, true);
    // A umask of 0 takes no permission bits away, so 0600 can come only from Save itself, and the
    // 0644 of the old file must not carry over. The umask belongs to the whole process and is put
    // back before the ASSERT, which could leave the test early.
    const mode_t mask = ::umask(0);
    const QString problem = StateFile(path).Save(changed);
    ::umask(mask);
    ASSERT_EQ(problem, QString());
    EXPECT_EQ(Mode(path), 0600u);
}

// Each folder made for the state is private whatever the umask, even one
// that takes the owner's own rights (which would leave a folder no save
// could write to).
class PrivateFolderTest : public StateFileTest, public ::testing::WithParamInterface<mode_t>
{
};

TEST_P(PrivateFolderTest, eachFolderMadeForTheStateIsPrivate)
{
    const QString folder = PathIn(QStringLiteral("fresh"));
    // Asking for 0700 at creation is not enough: under umask 0277 that gives 0700 & ~0277 = 0500,
    // which the owner cannot write to. Under 022 a plain request for 0777 would give 0755, which
    // others can read.
    const mode_t mask = ::umask(GetParam());
    const QString problem =
        StateFile(folder + QStringLiteral("/deeper/state.json")).Save(StateData());
    ::umask(mask);
    ASSERT_EQ(problem, QString());
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(folder + QStringLiteral("/deeper")), 0700u);
}

INSTANTIATE_TEST_SUITE_P(Umasks, PrivateFolderTest, ::testing::Values(mode_t{022}, mode_t{0277}),
                         [](const auto& info) {
                             return std::string(info.param == 022 ? "usual" : "takingOwnersWrite");
                         });

TEST_F(StateFileTest, unwritableFolderIsReportedAndNothingIsClaimed)
{
    Write(PathIn(QStringLiteral("blocker")), "a file where a folder should be");
    StateFile file(PathIn(QStringLiteral("blocker/state.json")));
    const QString problem = file.Save(StateData());
    EXPECT_TRUE(problem.contains(PathIn(QStringLiteral("blocker")))) << problem.toStdString();
}

// Modes stop no one who runs as root; a read-only file system stops
// everyone, and the message gives the system's own reason.
TEST_F(StateFileTest, aFolderThatCannotBeMadeIsReportedWithTheSystemsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    const QString point = PathIn(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(point));
    const QByteArray mountPoint = QFile::encodeName(point);
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "mount failed: " << std::strerror(errno);
    // The result is kept and the file system detached before anything is checked, so that the
    // temporary folder can be removed whatever the outcome. MNT_DETACH takes the mount out of the
    // tree even while something still uses it.
    const QString problem =
        StateFile(point + QStringLiteral("/fresh/state.json")).Save(StateData());
    ::umount2(mountPoint.constData(), MNT_DETACH);
    EXPECT_TRUE(problem.contains(point + QStringLiteral("/fresh"))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QString::fromLocal8Bit(std::strerror(EROFS))))
        << problem.toStdString();
}

struct BadFile
{
    const char* name;
    QByteArray bytes;
};

class BadStateFileTest : public StateFileTest, public ::testing::WithParamInterface<BadFile>
{
};

// Load moves a file it cannot use to a name matching state.json.bad-*, gives back an empty state
// and names both paths in its message. The bytes must survive unchanged, since nothing is left
// under the old name.
TEST_P(BadStateFileTest, isKeptAsideAndLeavesAnEmptyState)
{
    const QString path = PathIn(QStringLiteral("state.json"));
    Write(path, GetParam().bytes);
    StateFile file(path);
    StateData loaded;
    const QString message = file.Load(loaded);

    EXPECT_TRUE(loaded.GetKeys().empty());
    ASSERT_EQ(AsideFiles().size(), 1);
    const QString aside = PathIn(AsideFiles().front());
    EXPECT_EQ(Read(aside), GetParam().bytes);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(aside)) << message.toStdString();

    // Saving afterwards starts a new file and leaves the kept one alone.
    StateData fresh;
    fresh.SetInteger(L"maxHistoryItems", 3, true);
    ASSERT_EQ(file.Save(fresh), QString());
    EXPECT_EQ(Read(aside), GetParam().bytes);
    StateData reloaded;
    EXPECT_EQ(StateFile(path).Load(reloaded), QString());
    EXPECT_EQ(reloaded.GetInteger(L"maxHistoryItems"), 3u);
}

// A linear congruential generator with a fixed seed gives the same 512 bytes in every run, so a
// failure can be repeated. Unsigned arithmetic wraps modulo 2^32: the first step gives 3554416254,
// whose top byte 211 (0xD3) cannot begin a JSON document. The top byte is used because the low
// bits of such a generator repeat after short periods.
QByteArray RandomBytes()
{
    QByteArray bytes;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 512; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.append(static_cast<char>(seed >> 24));
    }
    return bytes;
}

// The first two rows are not valid JSON; the others parse but break a rule of the format. A value
// must be an object with exactly one known kind, integer or strings; an integer must be whole and
// not negative; a list may hold strings alone; maxHistoryItems must be an integer and
// MRUHistoryItems a list. The otherTool row shows that values the history does not use are checked
// as well. One wrong value is enough to reject the whole file.
INSTANTIATE_TEST_SUITE_P(
    Files, BadStateFileTest,
    ::testing::Values(
        BadFile{"randomBytes", RandomBytes()},
        BadFile{"truncatedJson", R"({"format": "recentor-host-state", "version": 1, "val)"},
        BadFile{"otherDocument", R"({"name": "something else"})"},
        BadFile{"otherFormatName",
                R"({"format": "another-tool-state", "version": 1, "values": {}})"},
        BadFile{"newerVersion", R"({"format": "recentor-host-state", "version": 2, "values": {}})"},
        BadFile{"negativeNumber",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"maxHistoryItems": {"integer": -1}}})"},
        BadFile{"fractionalNumber",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"maxHistoryItems": {"integer": 2.5}}})"},
        BadFile{"listUnderTheMaximum",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"maxHistoryItems": {"strings": ["4"]},
                               "MRUHistoryItems": {"strings": ["file:///a"]}}})"},
        BadFile{"numberUnderTheEntries",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"MRUHistoryItems": {"integer": 3}}})"},
        BadFile{"bareNumber",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"maxHistoryItems": 7}})"},
        BadFile{"twoKindsInOneValue",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"maxHistoryItems": {"integer": 7, "strings": ["7"]}}})"},
        BadFile{"unknownKind",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"maxHistoryItems": {"count": 7}}})"},
        BadFile{"numberInAnotherToolsList",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"otherTool": {"strings": ["a", 3]}}})"},
        BadFile{"numberInList",
                R"({"format": "recentor-host-state", "version": 1,
                    "values": {"MRUHistoryItems": {"strings": ["file:///a", 3]}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage that leaves the rest of the state usable is repaired, the file
// is not set aside, and the user is told.
struct RepairRow
{
    const char* name;
    QByteArray bytes;
    std::uint32_t maximum;
    std::vector<std::wstring> entries;
};

class RepairedStateFileTest : public StateFileTest, public ::testing::WithParamInterface<RepairRow>
{
};

TEST_P(RepairedStateFileTest, keepsTheRestAndSaysWhatWasRepaired)
{
    const QString path = PathIn(QStringLiteral("state.json"));
    Write(path, GetParam().bytes);
    StateData loaded;
    const QString message = StateFile(path).Load(loaded);

    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(AsideFiles().isEmpty());
    EXPECT_EQ(loaded.GetInteger(L"maxHistoryItems"), GetParam().maximum);
    EXPECT_EQ(loaded.GetStringList(L"MRUHistoryItems"), GetParam().entries);
}

// Both arguments are pasted in as JSON text, so the caller supplies the quotes around entries and
// the commas between them.
QByteArray WithEntries(const QByteArray& maximum, const QByteArray& entries)
{
    return R"({"format": "recentor-host-state", "version": 1, "values": {"maxHistoryItems": )"
           R"({"integer": )" +
           maximum + R"(}, "MRUHistoryItems": {"strings": [)" + entries + "]}}}";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RepairedStateFileTest,
    ::testing::Values(RepairRow{"maximumZeroBecomesTheDefault",
                                WithEntries("0", R"("file:///a")"),
                                4,
                                {L"file:///a"}},
                      RepairRow{"overlongEntryIsDropped",
                                WithEntries("5", R"("file:///a", "file:///)" +
                                                     QByteArray(StateFile::MaxEntryLength, 'x') +
                                                     R"(", "file:///b")"),
                                5,
                                {L"file:///a", L"file:///b"}},
                      // A path of 4096 bytes, each percent-encoded, is the longest.
                      RepairRow{"entryLongerThanAnyLocalPathIsDropped",
                                WithEntries("5", R"("file:///a", "file:///)" +
                                                     QByteArray(3 * 4096 + 100, 'x') + R"(")"),
                                5,
                                {L"file:///a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateFileTest, aFileTooLargeIsSetAsideUnread)
{
    const QString path = PathIn(QStringLiteral("state.json"));
    Write(path, QByteArray(static_cast<int>(StateFile::MaxSize) + 1, ' '));
    StateData loaded;
    const QString message = StateFile(path).Load(loaded);
    EXPECT_TRUE(message.contains(QStringLiteral("larger than"))) << message.toStdString();
    EXPECT_EQ(AsideFiles().size(), 1);
}

// A state the size a start still reads is written; one byte more is not.
class LargestStateTest : public StateFileTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LargestStateTest, isWrittenOnlyWhenTheNextStartReadsIt)
{
    const QString path = PathIn(QStringLiteral("state.json"));
    StateData state;
    state.SetInteger(L"maxHistoryItems", 4, true);
    state.SetStringList(L"otherTool", {std::wstring()}, true);
    // The state is measured with an empty string first; each x then adds one byte, so that room of
    // them reach MaxSize exactly. If the small state took 150 bytes, room would be MaxSize - 150,
    // and the parameter 1 would go one byte over. The string sits under otherTool because an
    // MRUHistoryItems entry this long would be dropped on loading.
    const qint64 room = StateFile::MaxSize - StateFile::Serialise(state).size();
    state.SetStringList(L"otherTool", {std::wstring(static_cast<size_t>(room + GetParam()), L'x')},
                        true);
    ASSERT_EQ(StateFile::Serialise(state).size(), StateFile::MaxSize + GetParam());

    const QString problem = StateFile(path).Save(state);
    StateData loaded;
    if (GetParam() == 0) {
        EXPECT_EQ(problem, QString());
        EXPECT_EQ(StateFile(path).Load(loaded), QString());
        EXPECT_EQ(loaded.GetStringLists(), state.GetStringLists());
    } else {
        EXPECT_TRUE(problem.contains(QStringLiteral("larger than 4 MB"))) << problem.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargestStateTest, ::testing::Values(0, 1), [](const auto& info) {
    return std::string(info.param == 0 ? "theLargestRead" : "oneByteMore");
});

// Whoever can write to the folder can swap the file in it, whatever the file's own mode, so the
// folder's mode decides. Load names the folder and gives an empty state, Save refuses, and the
// planted file is neither set aside nor changed.
TEST_F(StateFileTest, aStateOthersCanChangeIsNeitherReadNorWritten)
{
    const QString path = PathIn(QStringLiteral("shared/state.json"));
    QDir().mkpath(PathIn(QStringLiteral("shared")));
    StateData planted;
    planted.SetStringList(L"MRUHistoryItems", {L"file:///planted"}, true);
    Write(path, StateFile::Serialise(planted));
    ::chmod(QFile::encodeName(PathIn(QStringLiteral("shared"))).constData(), 0777);

    StateFile file(path);
    StateData loaded;
    const QString message = file.Load(loaded);
    EXPECT_TRUE(message.contains(PathIn(QStringLiteral("shared")))) << message.toStdString();
    EXPECT_TRUE(loaded.GetKeys().empty());
    EXPECT_FALSE(file.IsWritable());
    EXPECT_FALSE(file.Save(StateData()).isEmpty());
    EXPECT_EQ(Read(path), StateFile::Serialise(planted));
}

TEST_F(StateFileTest, anUpdateMergesIntoWhatAnotherWriterSaved)
{
    const QString path = PathIn(QStringLiteral("state.json"));
    StateFile mine(path);
    StateFile theirs(path);
    StateData first;
    first.SetInteger(L"mine", 1, true);
    ASSERT_EQ(mine.Save(first), QString());
    // This instance has read nothing yet, so what the other one saved counts as a change to it.
    // The callback gets the state as it stands on disk and edits it in place, which keeps the
    // other's value.
    ASSERT_EQ(theirs.Update([&](StateData& current, bool changed) {
        EXPECT_TRUE(changed);
        current.SetInteger(L"theirs", 2, true);
    }),
              QString());

    bool seenChanged = false;
    ASSERT_EQ(mine.Update([&](StateData& current, bool changed) {
        seenChanged = changed;
        EXPECT_EQ(current.GetInteger(L"theirs"), 2u);
    }),
              QString());
    EXPECT_TRUE(seenChanged);
}

// Another tool wrote over the file after this instance read it: what it
// wrote is kept aside, and the update writes this instance's state, as new.
TEST_F(StateFileTest, aStateDamagedMeanwhileIsSetAsideAndTheUpdateWritesItsOwn)
{
    const QString path = PathIn(QStringLiteral("state.json"));
    StateFile mine(path);
    StateData first;
    first.SetInteger(L"mine", 1, true);
    ASSERT_EQ(mine.Save(first), QString());
    Write(path, "{ not a state");

    bool seenChanged = true;
    // Unreadable content offers nothing to merge, so changed is false and the callback supplies
    // the full state itself. Update returns a notice although the write went through; a text is
    // therefore no proof of failure.
    const QString notice = mine.Update([&](StateData& current, bool changed) {
        seenChanged = changed;
        current = first;
    });

    EXPECT_FALSE(seenChanged);
    EXPECT_TRUE(notice.endsWith(QLatin1String("and the history shown now is saved in its place.")))
        << notice.toStdString();
    ASSERT_EQ(AsideFiles().size(), 1);
    EXPECT_EQ(Read(dir.path() + QLatin1Char('/') + AsideFiles().at(0)),
              QByteArray("{ not a state"));
    StateData reread;
    ASSERT_EQ(StateFile(path).Load(reread), QString());
    EXPECT_EQ(reread.GetInteger(L"mine"), 1u);
}

// Writers killed in the middle of their write (by the kernel, for going past
// the file-size limit) leave their temporaries; the next start finds them by
// their names, whatever random part each got, and removes them, and only them.
TEST_F(StateFileTest, temporariesLeftByKilledWritersAreRemovedAtTheNextStart)
{
    constexpr int Writers = 10;
    const QString path = PathIn(QStringLiteral("state.json"));
    StateData saved;
    saved.SetStringList(L"MRUHistoryItems", {std::wstring(4096, L'x')}, true);
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
            // Writing past 100 bytes raises SIGXFSZ, whose default action ends the child at once,
            // before it can clean up its temporary. Should Save return after all, _exit ends the
            // child without running destructors, one of which would delete the folder the parent
            // still uses.
            const rlimit small{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &small);
            StateFile(path).Save(saved);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    }
    const auto leftovers = [this] {
        // Hidden files are listed too, so a temporary whose name starts with a dot is counted. The
        // lock file is left out, as it is no temporary.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("state.json.lock"));
        return names;
    };
    ASSERT_EQ(leftovers().size(), Writers);

    EXPECT_EQ(StateFile(path).RemoveStaleTemporaries(), Writers);
    EXPECT_EQ(leftovers(), QStringList());
}

} // namespace
