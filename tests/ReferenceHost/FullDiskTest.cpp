/*
 * Checks that a save which runs out of room leaves the earlier file intact and tells the user. The
 * parameterised tests provoke the shortage in one of three ways, then compare the bytes on disk,
 * the reported text and the names left in the folder with what is expected. The document save runs
 * in a forked child, while the state save runs whole host processes. The recurring test keeps a
 * host session in the test process and drives its event loop while a small disk is filled, freed
 * and filled again. In each case the old content has to be on disk before the room is taken away.
 */
#include "HostProcess.h"
#include "SmallFileSystem.h"

#include "ReferenceHost/DocumentTabs.h"
#include "ReferenceHost/HostSession.h"
#include "ReferenceHost/TextDocumentDispatcher.h"

#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The real ways a write runs out of room: the process's file-size limit
// (the kernel then fails the write with EFBIG), a file system that is full,
// and a thin-provisioned one that takes the write and fails only its sync.
enum class Limit
{
    FileSize,
    FullFileSystem,
    ThinFileSystem,
};

// The bound lies between the old and the new content: OldBytes is 32 bytes and fits, while the
// 8192 characters of the edited document do not.
constexpr rlim_t FileSizeLimit = 1000;
const QByteArray OldBytes = "the text as it was saved before\n";

class FullDiskTest : public ::testing::TestWithParam<Limit>
{
protected:
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("/place");
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the bodies can
        // rely on a mounted disk in both file system cases.
        if (GetParam() == Limit::FullFileSystem) {
            disk = std::make_unique<SmallFileSystem>(folder, 64);
            if (!disk->IsMounted())
                GTEST_SKIP() << disk->Reason().toStdString();
        } else if (GetParam() == Limit::ThinFileSystem) {
            disk = std::make_unique<SmallFileSystem>(folder, 4096, SmallFileSystem::Kind::ThinExt4);
            if (!disk->IsMounted())
                GTEST_SKIP() << disk->Reason().toStdString();
        } else {
            // The file-size case uses a plain folder and leaves disk null, which is why the tests
            // check the pointer or the parameter before they call Fill.
            QDir().mkpath(folder);
        }
    }

    QStringList Leftovers(const QString& keep) const
    {
        // Hidden is asked for because QDir otherwise omits names that start with a dot, and a
        // temporary file left under such a name would go unnoticed.
        QStringList names = QDir(QFileInfo(keep).absolutePath())
                                .entryList(QDir::Files | QDir::Hidden | QDir::System);
        // For notes.txt the names taken out are notes.txt, notes.txt.lock and filler; whatever
        // remains was left behind by the save.
        names.removeAll(QFileInfo(keep).fileName());
        names.removeAll(QFileInfo(keep).fileName() + QStringLiteral(".lock"));
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, which differs from the non-empty bytes the
        // tests expect, so a lost file fails the comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString folder;
    // Declared after dir and therefore destroyed before it, while the temporary folder still
    // exists.
    std::unique_ptr<SmallFileSystem> disk;
};

// Runs `work` in a child process under the test's limit and returns what it
// wrote to the pipe; the limit never touches the test process itself.
QByteArray InChild(Limit limit, const std::function<QByteArray()>& work)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return "no pipe";
    // The child gets a copy of the whole process memory, so `work` can use the caller's objects by
    // reference. What it changes in them stays in the child; only the returned bytes reach the
    // parent.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (limit == Limit::FileSize) {
            // The default action of SIGXFSZ ends the process at the limit. Ignored, it lets the
            // write return an error that the save code has to handle.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit bound{FileSizeLimit, FileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &bound);
        }
        const QByteArray result = work();
        // After this raw write the child leaves through _exit, so no exit handlers run and no
        // destructors touch what the copied objects share with the parent, such as the mounted
        // disk.
        [[maybe_unused]] const ssize_t written =
            ::write(ends[1], result.constData(), static_cast<size_t>(result.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray result;
    char buffer[512];
    ssize_t count = 0;
    // read returns 0 only when no write end is open any more, so the parent has to close its own
    // copy before this loop or it would wait forever.
    while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<int>(count));
    ::close(ends[0]);
    // The child is reaped but its status is not looked at: one that died before writing gives an
    // empty result, which the caller's checks on the text reject.
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

// The document is opened and edited in the test process and only the save happens in the child.
// The child answers with the tab's state on the first line and the error text after it, or with
// "saved" if nothing was thrown.
TEST_P(FullDiskTest, aDocumentSaveKeepsTheOldBytesAndSaysSo)
{
    const QString path = folder + QStringLiteral("/notes.txt");
    {
        // The inner scope closes the file, which flushes the bytes before the dispatcher opens the
        // same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OldBytes);
    }
    ReferenceHost::DocumentTabs tabs;
    ReferenceHost::TextDocumentDispatcher dispatcher(&tabs);
    dispatcher.OpenPath(path);
    auto* editor = qobject_cast<QPlainTextEdit*>(tabs.widget(0));
    ASSERT_NE(editor, nullptr);
    // Larger than the limit, smaller than the write buffer: only a checked
    // flush sees the failure.
    editor->setPlainText(QString(8 * 1024, QLatin1Char('n')));
    // setPlainText resets the document's modified flag, so it is set by hand to make the tab count
    // as edited.
    editor->document()->setModified(true);
    // The disk is filled last, when the old file is in place and the tab is open. Without a disk
    // the limit is set inside the child instead.
    if (disk)
        disk->Fill();

    const QByteArray outcome = InChild(GetParam(), [&] {
        try {
            dispatcher.SaveCurrent();
            return QByteArray("saved");
        } catch (const Common::Exception& error) {
            // The flag has to be read here, in the child, because the parent's copy of the tab
            // never goes through the save.
            const QByteArray state = tabs.IsModified(0) ? "modified" : "unmodified";
            return state + '\n' + QString::fromWCharArray(error.GetExceptionMessage()).toUtf8();
        }
    });

    const QString text = QString::fromUtf8(outcome);
    EXPECT_TRUE(text.startsWith(QStringLiteral("modified\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    // A failed write back reaches the sync as either, by the kernel's timing.
    const QStringList reasons = GetParam() == Limit::FileSize ? QStringList{"File too large"}
                                : GetParam() == Limit::FullFileSystem
                                    ? QStringList{"No space left"}
                                    : QStringList{"No space left", "Input/output error"};
    EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const QString& reason) {
        return text.contains(reason);
    })) << text.toStdString();
    // The disk is remounted before the bytes are read back; if that fails, the assertion ends the
    // test before the comparisons.
    if (GetParam() == Limit::ThinFileSystem) {
        ASSERT_TRUE(disk->Remount()) << disk->Reason().toStdString();
    }
    EXPECT_EQ(Read(path), OldBytes);
    EXPECT_EQ(Leftovers(path), QStringList());
}

// Two host runs share one configuration folder: the first writes a small state with room to spare,
// the second has to replace it without room. The state file must then equal the copy read between
// the runs.
TEST_P(FullDiskTest, aStateSaveKeepsTheOldStateAndSaysSoOnce)
{
    const QString config = folder + QStringLiteral("/config");
    const QString statePath = config + QStringLiteral("/Recentor/recentor-host/state.json");
    // The documents live beside `folder`, not in it, so neither a full disk nor its filler
    // concerns them.
    QDir(dir.path()).mkpath(QStringLiteral("docs"));
    const auto document = [this](const QString& name) {
        const QString path = dir.path() + QStringLiteral("/docs/") + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("text\n");
        return path;
    };
    const QStringList standard{QStringLiteral("--module"), QStringLiteral(RECENTOR_MODULE_PATH),
                               QStringLiteral("--excluded-location"),
                               dir.path() + QStringLiteral("/excluded"),
                               QStringLiteral("--quit-after-load")};
    HostProcess first(config);
    ASSERT_TRUE(first.Run(standard + QStringList{document(QStringLiteral("a.txt"))}));
    const QByteArray before = Read(statePath);
    // Read gives an empty array for a missing file, so an empty baseline would let the last
    // comparison pass without proving anything.
    ASSERT_FALSE(before.isEmpty()) << first.GetErrorLines().join('\n').toStdString();
    ASSERT_LT(before.size(), static_cast<int>(FileSizeLimit));

    // Long names, so the new state is larger than the limit.
    QStringList documents;
    // Each name has 200 letters and ".txt", so the four names alone make 816 characters, and the
    // folder path comes on top of each.
    for (const char* stem : {"b", "c", "d", "e"})
        documents << document(QString(200, QLatin1Char(stem[0])) + QStringLiteral(".txt"));
    HostProcess second(config);
    // prlimit sets the limit for the host it starts, so the test process keeps its own. The other
    // two cases fill the disk between the runs.
    if (GetParam() == Limit::FileSize)
        second.SetLauncher({QStringLiteral("prlimit"),
                            QStringLiteral("--fsize=%1").arg(FileSizeLimit), QStringLiteral("--")});
    else
        disk->Fill(); // the lock file is there from the first run
    // Run is true only after a normal exit, so a host that crashed over the failed save stops the
    // test here.
    ASSERT_TRUE(second.Run(standard + documents));

    EXPECT_EQ(second.GetExitCode(), 0);
    // Four documents are opened, yet one message is expected, and it has to name the state file.
    ASSERT_EQ(second.GetMessages().size(), 1) << second.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(second.GetMessages().front().contains(statePath));
    EXPECT_FALSE(
        second.GetErrorLines().join(QLatin1Char(10)).contains(QStringLiteral("state saved: ")))
        << second.GetErrorLines().join(QLatin1Char(10)).toStdString();
    if (GetParam() == Limit::ThinFileSystem) {
        ASSERT_TRUE(disk->Remount()) << disk->Reason().toStdString();
    }
    EXPECT_EQ(Read(statePath), before);
    EXPECT_EQ(Leftovers(statePath), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Limits, FullDiskTest,
                         ::testing::Values(Limit::FileSize, Limit::FullFileSystem,
                                           Limit::ThinFileSystem),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs each to be unique. The last case leaves the switch for
                             // the final return, so every path gives a name.
                             switch (info.param) {
                             case Limit::FileSize:
                                 return std::string("fileSizeLimit");
                             case Limit::FullFileSystem:
                                 return std::string("fullFileSystem");
                             case Limit::ThinFileSystem:
                                 break;
                             }
                             return std::string("thinFileSystem");
                         });

// A host of this process saving on a small file system that fills up, gets
// room back and fills up again: each run of failed saves is told, once.
class RecurringFullDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        disk = std::make_unique<SmallFileSystem>(dir.path() + QStringLiteral("/place"), 64);
        // After a skip the test body does not run but TearDown does, with session still null.
        if (!disk->IsMounted())
            GTEST_SKIP() << disk->Reason().toStdString();
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        // The history store is process-wide; the test starts it empty.
        HistorySettings()->ClearHistory();
        // Five documents are opened in all, one more than fits. Each check of the state file looks
        // for the document opened last, so older entries may drop out.
        HistorySettings()->SetMaxHistoryItems(4);
        options.modulePath = QStringLiteral(RECENTOR_MODULE_PATH);
        // The state file lies on the small disk, the documents and the excluded folder outside it,
        // so filling the disk hits the state save alone.
        options.stateFile = StatePath();
        options.excludedLocation = dir.path() + QStringLiteral("/excluded");
        // Every message box that comes up is read and closed with OK.
        QObject::connect(&closer, &QTimer::timeout, [this] { CloseMessageBoxes(); });
        // The timer fires from the event loop, including the nested loop of a modal box, so a box
        // that blocks its caller is still closed.
        closer.start(20);
    }

    void TearDown() override
    {
        // The session is shut down and destroyed while the disk still exists, before the shared
        // history is emptied for later tests.
        if (session)
            session->Shutdown();
        session.reset();
        // SetUp touches the history only once the disk is mounted, so a skipped test leaves it
        // alone here as well.
        if (disk && disk->IsMounted())
            HistorySettings()->ClearHistory();
    }

    static boost::shared_ptr<Persistence::IRecentorSettings> HistorySettings()
    {
        Common::NullLogContext log;
        // The cast gives a null pointer if the resolved object is not of this type.
        return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
            Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                      0x70));
    }

    QString StatePath() const { return dir.path() + QStringLiteral("/place/config/state.json"); }

    void Open(const QString& name)
    {
        const QString path = dir.path() + QStringLiteral("/docs/") + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("text\n");
        // Closing flushes the text, so the dispatcher finds the complete document.
        file.close();
        session->GetDispatcher()->OpenPath(path);
    }

    bool Saved(const QString& name) const
    {
        QFile file(StatePath());
        // The name is searched in the raw bytes, so no parsing is needed. A state file that is
        // missing or cannot be read counts as not saved.
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(name.toUtf8());
    }

    int FailuresShown() const
    {
        // Counting just the texts that name the state file keeps unrelated boxes out of the
        // number.
        return static_cast<int>(
            std::count_if(shown.begin(), shown.end(),
                          [this](const QString& text) { return text.contains(StatePath()); }));
    }

    void FreeRoom() const { QFile::remove(dir.path() + QStringLiteral("/place/filler")); }

    static bool WaitFor(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        // Events are processed between the checks, because the session, the timer and the boxes
        // all run on this thread. The condition is tested before the time, and after 20 seconds
        // the wait gives up with false.
        while (!done()) {
            if (timer.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    void CloseMessageBoxes()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() && box->button(QMessageBox::Ok)) {
                // The text is taken before the click, since the click closes the box. Boxes
                // without an OK button are left open.
                shown << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<SmallFileSystem> disk;
    ReferenceHost::HostOptions options;
    QTimer closer;
    QStringList shown;
    // Declared last, so it is destroyed before the options, the disk and the folder it works with.
    std::unique_ptr<ReferenceHost::HostSession> session;
};

// The expected number of reported failures goes from 0 to 1 on the first full disk, stays at 1
// through a second document and the recovery, and reaches 2 when the disk fills again.
TEST_F(RecurringFullDiskTest, aFailureAfterARecoveredOneIsToldAgain)
{
    session = std::make_unique<ReferenceHost::HostSession>(options);
    session->Start();
    Open(QStringLiteral("first.txt"));
    ASSERT_TRUE(WaitFor([&] { return Saved(QStringLiteral("first.txt")); }));

    disk->Fill();
    Open(QStringLiteral("whileFull.txt"));
    ASSERT_TRUE(WaitFor([&] { return FailuresShown() == 1; })) << shown.join('\n').toStdString();
    // No wait follows, as there is nothing new to see: a second message for this document would
    // show up in the count taken after the recovery.
    Open(QStringLiteral("stillFull.txt"));

    FreeRoom();
    Open(QStringLiteral("withRoom.txt"));
    // A save that succeeds ends the first run of failures; without waiting for it, the next
    // failure would still belong to the same run.
    ASSERT_TRUE(WaitFor([&] { return Saved(QStringLiteral("withRoom.txt")); }));
    EXPECT_EQ(FailuresShown(), 1) << shown.join('\n').toStdString();

    disk->Fill();
    Open(QStringLiteral("fullAgain.txt"));
    EXPECT_TRUE(WaitFor([&] { return FailuresShown() == 2; })) << shown.join('\n').toStdString();
    // The message alone does not prove that the save failed, so the state file must also lack the
    // new name.
    EXPECT_FALSE(Saved(QStringLiteral("fullAgain.txt")));
}

} // namespace
