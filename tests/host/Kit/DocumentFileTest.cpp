/*
 * Exercises reading a document and saving it back on a real file system: which bytes survive, what
 * is refused, and what a save does once the path names something other than the file that was
 * read. A typical test writes a file in its own temporary folder, reads it with a size bound,
 * disturbs the path and saves through the same DocumentFile, whose earlier read decides the
 * outcome. Save returns true once written, returns false when a question it has to ask gets no
 * yes, and throws when it refuses. Work that needs another user or altered process state runs in a
 * forked child.
 */
#include "host/Kit/Documents/DocumentFile.h"

#include "support/EndlessDevice.h"

#include "host/Common/Exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using HostKit::DocumentFile;

// 32 MiB, or 33554432 bytes; the tooLarge row makes a file one byte longer.
constexpr qint64 MaxSize = qint64{32} * 1024 * 1024;
// Used as user id and as group id alike for the unprivileged child.
constexpr uid_t Nobody = 65534;

// A file that cannot be opened reads as empty, just like an empty one, so a test that must tell
// them apart has to check existence separately.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces earlier content, since WriteOnly truncates. The bytes are flushed when the QFile is
// destroyed on return, so callers may read the path at once. The assertion leaves only this
// helper, not the test that called it.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QString MessageOf(const Common::Exception& exception)
{
    return QString::fromWCharArray(exception.GetExceptionMessage());
}

// Runs `work` in a child process, as another user when `uid` is not ours;
// true when it returned true. The alarm turns a hang into a failure instead of a stuck test.
bool AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
            const std::function<bool()>& work)
{
    // The child ends through _exit whatever happens, so it never unwinds into the test runner or
    // runs the fixture's destructor, which would delete the temporary folder the parent still
    // uses. A failed assertion in the child is not counted by the parent; only the exit status
    // carries the result back.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        // The order matters: groups and group id have to change while the process is still
        // privileged, because setgroups would fail once the user id is dropped. Status 2 stops the
        // child before the work could run under the wrong identity. When the user id is already
        // ours, the gid and groups arguments are ignored.
        if (uid != ::geteuid() &&
            (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
             ::setresuid(uid, uid, uid) != 0))
            ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by the alarm was killed by a signal and did not exit, so WIFEXITED is false
    // and the hang is reported as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives each test a fresh folder that is removed with the fixture, so fixed names such as
// notes.txt cannot clash between tests.
class DocumentFileTest : public ::testing::Test
{
protected:
    QString PathOf(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    QString Create(const QString& name, const QByteArray& bytes) const
    {
        const QString path = PathOf(name);
        Write(path, bytes);
        return path;
    }

    QTemporaryDir dir;
};

// Documents that go back to disk byte for byte, and how an edit is saved.
struct FaithfulRow
{
    const char* name;
    QByteArray bytes;
    QString shown;
    // The edit appends a line; these are the bytes then saved.
    QByteArray afterEdit;
};

void PrintTo(const FaithfulRow& row, std::ostream* out)
{
    *out << row.name;
}

// Adds only the parameter interface, because DocumentFileTest already derives from Test and
// TestWithParam would bring in that base a second time.
class FaithfulDocumentTest : public DocumentFileTest,
                             public ::testing::WithParamInterface<FaithfulRow>
{
};

TEST_P(FaithfulDocumentTest, savesBackTheSameBytesAndOnlyTheEditChanges)
{
    const QString path = Create(QStringLiteral("notes.txt"), GetParam().bytes);
    DocumentFile file = DocumentFile::Read(path, MaxSize);
    // An empty reason is how a document says it may be saved.
    EXPECT_EQ(file.ReadOnlyReason(), QString());
    EXPECT_EQ(file.Text(), GetParam().shown);

    // The empty callback means no question can be answered with yes, so a true result shows that
    // the save needed none.
    ASSERT_TRUE(file.Save(path, file.Text(), {}));
    EXPECT_EQ(Read(path), GetParam().bytes);
    // The edit uses a plain line feed whatever the file holds, as the editor's text does. Save
    // turns it into the file's own line end, so for the Windows row "added\n" reaches the disk as
    // "added\r\n".
    ASSERT_TRUE(file.Save(path, file.Text() + QStringLiteral("added\n"), {}));
    EXPECT_EQ(Read(path), GetParam().afterEdit);
}

// The byte order mark is missing from the shown text yet has to return on save. Without a final
// line end the added text joins the last word, giving "caféadded\n". An empty file has no line end
// to copy and gets a line feed. The accented bytes and "added" are separate literals because a hex
// escape swallows every hex digit after it, and a and d are hex digits.
const FaithfulRow faithfulRows[] = {
    {"lineFeeds", "one\ntwo\n", QStringLiteral("one\ntwo\n"), "one\ntwo\nadded\n"},
    {"windowsLineEnds", "one\r\ntwo\r\n", QStringLiteral("one\ntwo\n"), "one\r\ntwo\r\nadded\r\n"},
    {"oldMacLineEnds", "one\rtwo\r", QStringLiteral("one\ntwo\n"), "one\rtwo\radded\r"},
    {"byteOrderMark", "\xEF\xBB\xBFone\r\n", QStringLiteral("one\n"),
     "\xEF\xBB\xBFone\r\nadded\r\n"},
    {"accentsAndNoFinalLineEnd", "caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9"),
     QByteArray("caf\xC3\xA9") + "added\n"},
    {"empty", "", QString(), "added\n"},
};

INSTANTIATE_TEST_SUITE_P(Encodings, FaithfulDocumentTest, ::testing::ValuesIn(faithfulRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Documents the editor would change: shown read-only, never saved.
struct ChangedRow
{
    const char* name;
    QByteArray bytes;
    const char* reason;
};

void PrintTo(const ChangedRow& row, std::ostream* out)
{
    *out << row.name;
}

class ChangedDocumentTest : public DocumentFileTest,
                            public ::testing::WithParamInterface<ChangedRow>
{
};

TEST_P(ChangedDocumentTest, opensReadOnlyWithTheReasonAndIsNeverSaved)
{
    const QString path = Create(QStringLiteral("notes.txt"), GetParam().bytes);
    DocumentFile file = DocumentFile::Read(path, MaxSize);
    EXPECT_TRUE(file.ReadOnlyReason().contains(QLatin1String(GetParam().reason)))
        << file.ReadOnlyReason().toStdString();

    // The callback agrees to everything, so the refusal can only come from the document being
    // read-only and not from a declined question.
    try {
        file.Save(path, file.Text(), [](const QString&) { return true; });
        ADD_FAILURE() << "saved";
    } catch (const Common::Exception& exception) {
        EXPECT_TRUE(MessageOf(exception).contains(path)) << MessageOf(exception).toStdString();
    }
    // Also catches a save that throws only after it has touched the file.
    EXPECT_EQ(Read(path), GetParam().bytes);
}

// In latin1 the byte E9 announces a three-byte sequence but a line feed follows, so it is not
// valid UTF-8. The nonCharacter row encodes U+FDD0. Two rows pair a no-break space with carriage
// returns, so that converting line ends cannot hide the changed character. In the mixed rows no
// single line end could restore the file: "one\r\ntwo\n" would come back with both ends alike. The
// letter z after an escape is not a hex digit, so it stays out of the escape.
const ChangedRow changedRows[] = {
    {"latin1", "caf\xE9\n", "not UTF-8"},
    {"noBreakSpace", "a\xC2\xA0z\n", "characters the editor would change"},
    {"lineSeparator", "a\xE2\x80\xA8z\n", "characters the editor would change"},
    {"paragraphSeparator", "a\xE2\x80\xA9z\n", "characters the editor would change"},
    {"nonCharacter", "a\xEF\xB7\x90z\n", "characters the editor would change"},
    {"noBreakSpaceWithOldMacLineEnds", "a\xC2\xA0z\rb\r", "characters the editor would change"},
    {"noBreakSpaceWithWindowsLineEnds", "a\xC2\xA0z\r\nb\r\n",
     "characters the editor would change"},
    {"mixedLineEnds", "one\r\ntwo\n", "mixes different line ends"},
    {"loneCarriageReturnAmongLineFeeds", "one\rtwo\nthree\n", "mixes different line ends"},
};

INSTANTIATE_TEST_SUITE_P(Encodings, ChangedDocumentTest, ::testing::ValuesIn(changedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not opened at all. Each read runs in a child with an alarm, so a
// read that blocks fails instead of hanging the suite.
struct RefusedRow
{
    const char* name;
    // Makes the file and returns its path.
    std::function<QString(const DocumentFileTest&, const QString& path)> make;
    // A fragment to look for in the message, which must also contain the path.
    const char* reason;
};

void PrintTo(const RefusedRow& row, std::ostream* out)
{
    *out << row.name;
}

class RefusedDocumentTest : public DocumentFileTest,
                            public ::testing::WithParamInterface<RefusedRow>
{
};

TEST_P(RefusedDocumentTest, isRefusedAtOnceWithAMessageNamingIt)
{
    // The path that make returns is the one to use: some rows ignore the suggested name and answer
    // with another, such as /proc/self/mem.
    const QString path = GetParam().make(*this, PathOf(QStringLiteral("document")));
    const QString reason = QLatin1String(GetParam().reason);
    // Passing our own ids skips the change of user, so the child serves here only to contain a
    // blocking read.
    EXPECT_TRUE(AsUser(::getuid(), ::getgid(), {}, [&] {
        try {
            DocumentFile::Read(path, MaxSize);
            return false;
        } catch (const Common::Exception& exception) {
            return MessageOf(exception).contains(path) && MessageOf(exception).contains(reason);
        }
    }));
}

const RefusedRow refusedRows[] = {
    {"nulAfterTheFirst8KiB",
     [](const DocumentFileTest&, const QString& path) {
         // The 9000 letters put the NUL 808 bytes past the first 8192, where a check of the
         // opening block alone would miss it. Its length is given explicitly, since a QByteArray
         // made from the bare literal would stop at the NUL and be empty.
         Write(path, QByteArray(9000, 'a') + QByteArray("\0", 1) + QByteArray(15, 'b'));
         return path;
     },
     "not a text document"},
    {"fifo",
     [](const DocumentFileTest&, const QString& path) {
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
         // No process opens the other end for writing, so an ordinary blocking open for reading
         // would wait here until the alarm.
         return path;
     },
     "not a regular file"},
    {"endlessDevice",
     [](const DocumentFileTest&, const QString& path) {
         return EndlessDevice(QFileInfo(path).absolutePath() + QStringLiteral("/devices"));
     },
     "not a regular file"},
    {"tooLarge",
     [](const DocumentFileTest&, const QString& path) {
         QFile file(path);
         file.open(QIODevice::WriteOnly);
         // Sets the length without writing any content, so the row costs little time, and the
         // refusal has to come from the size.
         file.resize(MaxSize + 1);
         return path;
     },
     "too large"},
    {"folder",
     [](const DocumentFileTest&, const QString& path) {
         QDir().mkdir(path);
         return path;
     },
     "is a folder"},
    {"missing", [](const DocumentFileTest&, const QString& path) { return path; },
     "could not be opened"},
    // A regular file whose first bytes cannot be read: reading them fails with EIO.
    {"unreadable",
     [](const DocumentFileTest&, const QString&) { return QStringLiteral("/proc/self/mem"); },
     "could not be read"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedDocumentTest, ::testing::ValuesIn(refusedRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFileTest, theBoundIsTheLargestDocumentOpened)
{
    // The bound is inclusive: 102400 bytes are opened and 102401 are refused. The content is
    // ASCII, so the number of characters in the text equals the number of bytes in the file.
    constexpr qint64 Bound = 100 * 1024;
    const QString largest = Create(QStringLiteral("largest.txt"), QByteArray(Bound, 'a'));
    EXPECT_EQ(DocumentFile::Read(largest, Bound).Text().size(), Bound);
    const QString larger = Create(QStringLiteral("larger.txt"), QByteArray(Bound + 1, 'a'));
    EXPECT_THROW(DocumentFile::Read(larger, Bound), Common::Exception);
    // It says its size is 0 and holds more, as a file does that grows while it is read.
    EXPECT_THROW(DocumentFile::Read(QStringLiteral("/proc/self/status"), 100), Common::Exception);
}

// With its standard input closed, a host's next file gets descriptor 0, and
// a stale EINTR may be left in errno by its event loop: the document is read
// all the same, and nothing stays open.
TEST_F(DocumentFileTest, aDocumentIsReadWhateverDescriptorAndErrnoItFinds)
{
    const QString path = Create(QStringLiteral("notes.txt"), "text\n");
    EXPECT_TRUE(AsUser(::getuid(), ::getgid(), {}, [&] {
        ::close(STDIN_FILENO);
        // Set right before the read, so that code consulting errno without a failed call would
        // take this leftover value for an interrupted read.
        errno = EINTR;
        try {
            // The temporary DocumentFile lives until the whole expression has been evaluated, so
            // fcntl runs while it still exists. The check therefore shows that even a live
            // document holds no descriptor, not merely that its destructor closes one.
            return DocumentFile::Read(path, MaxSize).Text() == QLatin1String("text\n") &&
                   ::fcntl(STDIN_FILENO, F_GETFD) == -1;
        } catch (const Common::Exception&) {
            return false;
        }
    }));
}

// A link the user opened is the user's choice: the save goes to the file it
// names, and the link stays.
TEST_F(DocumentFileTest, aDocumentOpenedThroughALinkIsSavedThroughIt)
{
    const QString target = Create(QStringLiteral("notes.txt"), "old\n");
    const QString link = PathOf(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    DocumentFile file = DocumentFile::Read(link, MaxSize);
    EXPECT_EQ(file.Text(), QStringLiteral("old\n"));

    ASSERT_TRUE(file.Save(link, QStringLiteral("edit\n"), {}));
    EXPECT_EQ(Read(target), QByteArray("edit\n"));
    // A save that put a new file at the link's own path would pass the content checks through that
    // path but fail here.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
}

TEST_F(DocumentFileTest, aSaveOverAFifoIsRefusedAndLeavesIt)
{
    const QString fifo = PathOf(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    try {
        // A document that was never read is saved here, so there is no earlier file to compare
        // with: the kind of file at the path alone has to stop it. The yes from the callback rules
        // out a declined question.
        DocumentFile().Save(fifo, QStringLiteral("text\n"), [](const QString&) { return true; });
        ADD_FAILURE() << "saved";
    } catch (const Common::Exception& exception) {
        EXPECT_TRUE(MessageOf(exception).contains(QLatin1String("not a regular file")))
            << MessageOf(exception).toStdString();
    }
    struct stat info
    {
    };
    // lstat examines the path itself, so this shows that the pipe was neither removed nor
    // replaced, not even by a link to another pipe.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Another user swaps the opened document for a link to one of the saver's
// own files, in a folder both may write.
struct SwapRow
{
    const char* name;
    // Both modes let everyone create entries. The sticky bit in 01777 additionally restricts
    // renaming over a file to the owner of the file or of the folder, or to root.
    mode_t folderMode;
    // The document is the other user's own (as in a shared temporary folder).
    bool documentOfTheOtherUser;
};

void PrintTo(const SwapRow& row, std::ostream* out)
{
    *out << row.name;
}

class LinkSwapTest : public DocumentFileTest, public ::testing::WithParamInterface<SwapRow>
{
};

TEST_P(LinkSwapTest, saveRefusesAndTheLinkedFileIsUntouched)
{
    // Only root can switch the child to another user, so elsewhere the test is skipped rather than
    // failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    QDir(dir.path()).mkdir(QStringLiteral("shared"));
    QDir(dir.path()).mkdir(QStringLiteral("home"));
    // QTemporaryDir creates its folder for the owner alone; the modes set next let the other user
    // pass through it and write in the shared one.
    const QString shared = PathOf(QStringLiteral("shared"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(shared).constData(), GetParam().folderMode);
    const QString victim = Create(QStringLiteral("home/.bashrc"), "export PATH\n");
    const QString document = shared + QStringLiteral("/notes.txt");
    // In the sticky folder the other user can rename over the document only by owning it, so the
    // child creates it there. Mode 0666 keeps it writable by others.
    if (GetParam().documentOfTheOtherUser)
        ASSERT_TRUE(AsUser(Nobody, Nobody, {}, [&] {
            Write(document, "shared notes\n");
            return ::chmod(QFile::encodeName(document).constData(), 0666) == 0;
        }));
    else
        Write(document, "shared notes\n");
    // Has to come before the swap, as the save can only notice a replacement by comparing with
    // what was read.
    DocumentFile file = DocumentFile::Read(document, MaxSize);

    // The link is made under a spare name and renamed into place, which swaps it in one step;
    // creating it directly at the document's path would fail because that name is taken.
    ASSERT_TRUE(AsUser(Nobody, Nobody, {}, [&] {
        const QString planted = shared + QStringLiteral("/planted");
        return QFile::link(victim, planted) &&
               ::rename(QFile::encodeName(planted).constData(),
                        QFile::encodeName(document).constData()) == 0;
    }));
    bool asked = false;
    try {
        file.Save(document, QStringLiteral("alice's edit\n"), [&asked](const QString&) {
            asked = true;
            return true;
        });
        ADD_FAILURE() << "saved";
    } catch (const Common::Exception& exception) {
        EXPECT_TRUE(MessageOf(exception).contains(QLatin1String("link")))
            << MessageOf(exception).toStdString();
    }
    // The refusal must come without a question, since a user who clicked yes would otherwise have
    // the linked file overwritten.
    EXPECT_FALSE(asked);
    EXPECT_EQ(Read(victim), QByteArray("export PATH\n"));
    EXPECT_EQ(QFileInfo(document).symLinkTarget(), victim);
}

INSTANTIATE_TEST_SUITE_P(Folders, LinkSwapTest,
                         ::testing::Values(SwapRow{"groupFolder", 02777, false},
                                           SwapRow{"stickyTemporaryFolder", 01777, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path now names another regular file (another program saved it):
// the user is asked, and "no" leaves it as it is.
TEST_F(DocumentFileTest, aFileThatReplacedTheDocumentIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const QString path = Create(QStringLiteral("notes.txt"), "old\n");
    DocumentFile file = DocumentFile::Read(path, MaxSize);
    // Created next to the document so that rename stays within one file system; afterwards the
    // path leads to a different file with the same name.
    const QString other = Create(QStringLiteral("other"), "theirs\n");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
              0);

    QStringList questions;
    // Builds a callback with a fixed answer that logs each question. The answer is captured by
    // value because the parameter is gone once the outer lambda returns, while the list outlives
    // every callback.
    const auto answer = [&questions](bool yes) {
        return [&questions, yes](const QString& question) {
            questions << question;
            return yes;
        };
    };
    EXPECT_FALSE(file.Save(path, QStringLiteral("mine\n"), answer(false)));
    EXPECT_EQ(Read(path), QByteArray("theirs\n"));
    // With no callback there is nobody to ask, which counts as no: nothing is written and nothing
    // is thrown.
    EXPECT_FALSE(file.Save(path, QStringLiteral("mine\n"), {}));
    EXPECT_EQ(Read(path), QByteArray("theirs\n"));
    EXPECT_TRUE(file.Save(path, QStringLiteral("mine\n"), answer(true)));
    EXPECT_EQ(Read(path), QByteArray("mine\n"));
    // Three saves needed a question but only two could log one, since the middle save had no
    // callback.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.front().contains(path));
    EXPECT_TRUE(questions.front().contains(QLatin1String("replaced")));

    // Saved once, the file written is the document's own again.
    EXPECT_TRUE(file.Save(path, QStringLiteral("again\n"), {}));
    // This save had no callback either, so it went through only because the document had adopted
    // the file written before it.
    EXPECT_EQ(Read(path), QByteArray("again\n"));
}

// While the question is on screen, the path is swapped for a link: the
// answer covers the file asked about, not the link.
TEST_F(DocumentFileTest, aLinkPlantedWhileTheUserIsAskedIsNotWrittenThrough)
{
    const QString victim = Create(QStringLiteral(".bashrc"), "export PATH\n");
    const QString path = Create(QStringLiteral("notes.txt"), "old\n");
    DocumentFile file = DocumentFile::Read(path, MaxSize);
    // A second name for the file is what makes Save ask at all, and the callback is the moment in
    // which the swap can happen.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(PathOf(QStringLiteral("second-name"))).constData()),
              0);

    // Returns true when the swap worked, so the user's answer is yes and Save goes on with a path
    // that changed after its first check.
    const auto plantWhileAsked = [&](const QString&) {
        const QString planted = PathOf(QStringLiteral("planted"));
        return QFile::link(victim, planted) && ::rename(QFile::encodeName(planted).constData(),
                                                        QFile::encodeName(path).constData()) == 0;
    };
    try {
        file.Save(path, QStringLiteral("edit\n"), plantWhileAsked);
        ADD_FAILURE() << "saved";
    } catch (const Common::Exception& exception) {
        EXPECT_TRUE(MessageOf(exception).contains(QLatin1String("changed while it was saved")))
            << MessageOf(exception).toStdString();
    }
    EXPECT_EQ(Read(victim), QByteArray("export PATH\n"));
    // An exact listing proves that the abandoned save left no temporary. notes.txt is a link by
    // now but is still listed, because it leads to a regular file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".bashrc"), QStringLiteral("notes.txt"),
                           QStringLiteral("second-name")}));
}

TEST_F(DocumentFileTest, aDanglingLinkIsNotWrittenThroughByANewDocument)
{
    const QString target = PathOf(QStringLiteral("elsewhere.txt"));
    const QString link = PathOf(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    // Never read, so unlike a document opened through a link it carries no choice by the user to
    // follow this one.
    DocumentFile file;
    EXPECT_THROW(file.Save(link, QStringLiteral("text\n"), {}), Common::Exception);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(DocumentFileTest, aHardLinkedDocumentIsSplitOnlyWhenTheUserSaysSo)
{
    const QString path = Create(QStringLiteral("notes.txt"), "old\n");
    const QString second = PathOf(QStringLiteral("second-name.txt"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()),
              0);
    DocumentFile file = DocumentFile::Read(path, MaxSize);

    // Says no only to a question about other names and yes to any other. The false result
    // therefore proves that this very question was asked; a different one would have let the save
    // through.
    EXPECT_FALSE(file.Save(path, QStringLiteral("new\n"), [](const QString& question) {
        return !question.contains(QLatin1String("other names"));
    }));
    EXPECT_EQ(Read(path), QByteArray("old\n"));
    EXPECT_TRUE(file.Save(path, QStringLiteral("new\n"), [](const QString&) { return true; }));
    EXPECT_EQ(Read(path), QByteArray("new\n"));
    // The save puts a new file at the path instead of writing into the shared one, so the second
    // name keeps the old content.
    EXPECT_EQ(Read(second), QByteArray("old\n"));
}

// A minimal POSIX access list: owner, one named user, group, mask, others,
// each with the permissions of `mode`'s matching bits (the named user rw).
QByteArray AccessList(uid_t namedUser, mode_t mode = 0664)
{
    // Mirrors the binary layout of the attribute: 2 + 2 + 4 bytes without padding. After the
    // 4-byte version, five entries give a list of 44 bytes.
    struct Entry
    {
        quint16 tag;
        quint16 permissions;
        quint32 id;
    };
    const quint32 version = 2;
    // Picks one octal digit of the mode: for 0664, shift 6 gives 6 for the owner, shift 3 gives 6
    // for the group and shift 0 gives 4 for others.
    const auto bits = [mode](int shift) { return quint16((mode >> shift) & 7); };
    // Entries must stay in this tag order, or the kernel rejects the list. Only the named user
    // carries an id; the others hold -1, meaning none. The mask is fixed at read and write, so it
    // never cuts down the named user.
    const Entry entries[] = {{0x01, bits(6), quint32(-1)},
                             {0x02, 6, namedUser},
                             {0x04, bits(3), quint32(-1)},
                             {0x10, 6, quint32(-1)},
                             {0x20, bits(0), quint32(-1)}};
    QByteArray list(reinterpret_cast<const char*>(&version), sizeof version);
    list.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return list;
}

// Returns an empty array when the attribute is absent or cannot be read. The buffer of 256 bytes
// is ample for the 44 bytes that AccessList builds.
QByteArray AccessListOf(const QString& path)
{
    QByteArray list(256, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access",
                                    list.data(), list.size());
    return size < 0 ? QByteArray() : list.left(static_cast<int>(size));
}

// Bob's document in a folder shared with Alice, who may write it through
// her group; her save must not lock Bob or the group out.
TEST_F(DocumentFileTest, aSaveByAnotherUserKeepsGroupModeAndAccessList)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two users";
    constexpr uid_t Bob = 61001;
    constexpr uid_t Alice = 61002;
    constexpr gid_t Project = 61010;
    constexpr uid_t Carol = 61003;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString path = Create(QStringLiteral("notes.txt"), "bob's text\n");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), Bob, Project), 0);
    ASSERT_EQ(::chmod(name.constData(), 0664), 0);
    // Carol never acts; her entry makes the list say more than the mode bits can, so a save that
    // copied only the mode would lose it.
    const QByteArray list = AccessList(Carol);
    if (::setxattr(name.constData(), "system.posix_acl_access", list.constData(),
                   static_cast<size_t>(list.size()), 0) != 0)
        GTEST_SKIP() << "the file system keeps no access lists";
    const QByteArray listBefore = AccessListOf(path);

    // Project is a supplementary group here while Alice's own is primary, so a newly created file
    // would normally fall to her group unless the save sets it back.
    ASSERT_TRUE(AsUser(Alice, Alice, {Alice, Project}, [&] {
        try {
            DocumentFile file = DocumentFile::Read(path, MaxSize);
            return file.Save(path, QStringLiteral("alice's edit\n"), {});
        } catch (const Common::Exception&) {
            return false;
        }
    }));

    struct stat info
    {
    };
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_EQ(Read(path), QByteArray("alice's edit\n"));
    // The owner is not compared, because an unprivileged process cannot give its file to another
    // user.
    EXPECT_EQ(info.st_gid, Project);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(AccessListOf(path), listBefore);
}

TEST_F(DocumentFileTest, aNewDocumentSavedByAUserBelongsToThatUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString path = PathOf(QStringLiteral("new.txt"));
    ASSERT_TRUE(AsUser(Nobody, Nobody, {}, [&] {
        try {
            return DocumentFile().Save(path, QStringLiteral("text\n"), {});
        } catch (const Common::Exception&) {
            return false;
        }
    }));
    EXPECT_EQ(Read(path), QByteArray("text\n"));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, Nobody);
    // umask can only be read by setting it, so it is put back at once. The child inherited the
    // same value; with 022 the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}

// Alice may write Bob's file but is not in its group: her save may give it
// her group only where the group could do no more than anyone.
struct ForeignGroupRow
{
    const char* name;
    mode_t mode;
    bool saved;
};

void PrintTo(const ForeignGroupRow& row, std::ostream* out)
{
    *out << row.name;
}

class ForeignGroupTest : public DocumentFileTest,
                         public ::testing::WithParamInterface<ForeignGroupRow>
{
};

TEST_P(ForeignGroupTest, savesOnlyWhenTheGroupLosesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two users";
    constexpr uid_t Bob = 61001;
    constexpr uid_t Alice = 61002;
    constexpr gid_t Project = 61010;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString path = Create(QStringLiteral("notes.txt"), "bob's text\n");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), Bob, Project), 0);
    // Alice writes through a named entry of the access list.
    const QByteArray list = AccessList(Alice, GetParam().mode);
    if (::setxattr(name.constData(), "system.posix_acl_access", list.constData(),
                   static_cast<size_t>(list.size()), 0) != 0)
        GTEST_SKIP() << "the file system keeps no access lists";

    // Alice lacks the Project group, so she cannot hand a new file to it. A refusal by exception
    // and a declined save both count as not saved.
    const bool saved = AsUser(Alice, Alice, {Alice}, [&] {
        try {
            DocumentFile file = DocumentFile::Read(path, MaxSize);
            return file.Save(path, QStringLiteral("alice's edit\n"), {});
        } catch (const Common::Exception&) {
            return false;
        }
    });

    EXPECT_EQ(saved, GetParam().saved);
    EXPECT_EQ(Read(path), GetParam().saved ? QByteArray("alice's edit\n") : "bob's text\n");
}

// With 0664 the group may write and others may only read, so moving the file to Alice's group
// would take writing away from Project. With 0666 Project's members keep the same rights as
// others, and the save may go ahead.
INSTANTIATE_TEST_SUITE_P(Modes, ForeignGroupTest,
                         ::testing::Values(ForeignGroupRow{"groupMayDoMore", 0664, false},
                                           ForeignGroupRow{"groupMayDoNoMore", 0666, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saving as root keeps the owner as well.
TEST_F(DocumentFileTest, aSaveByRootKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    const QString path = Create(QStringLiteral("notes.txt"), "text\n");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    DocumentFile file = DocumentFile::Read(path, MaxSize);
    ASSERT_TRUE(file.Save(path, QStringLiteral("edit\n"), {}));
    // Root creates files as root, so both ids match only if the save restored them.
    EXPECT_EQ(QFileInfo(path).ownerId(), Nobody);
    EXPECT_EQ(QFileInfo(path).groupId(), Nobody);
}

} // namespace
