/*
 * Runs the example host as a separate process and judges it from outside: by its output, its exit
 * code and the state file it leaves. ExampleHost starts one run and gathers what it prints; the
 * fixture supplies documents, a configuration folder and a state file that successive runs share,
 * which is how a restart is played. The tests cover a restart, two instances at once, a FIFO among
 * the documents and saves that run out of room, the last with SmallFileSystem or a file-size
 * limit.
 */
#include "SmallFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

// Bounds a single wait for the host, so a host that hangs fails its test instead of stopping the
// whole run.
constexpr int TimeoutMs = 60000;

// One run of the example host, headless, in a configuration folder of the
// test's own.
class ExampleHost
{
public:
    // Starts from the system's environment and replaces just two variables; PATH, for one, is
    // still needed to find a launcher given by its bare name.
    ExampleHost(const QString& configHome, const QStringList& launcher = {}) : launcher(launcher)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
    }

    // Runs `--check` to the end: true when it finished in time.
    bool Check(const QStringList& arguments)
    {
        Start(QStringList{QStringLiteral("--check")} + arguments);
        const bool finished = process.waitForFinished(TimeoutMs);
        Collect();
        // A normal exit only means that the host did not crash. Which code it returned is a
        // separate question, answered by ExitCode().
        return finished && process.exitStatus() == QProcess::NormalExit;
    }

    // Starts it to stay, and returns once standard error shows `marker`.
    bool StartUntil(const QStringList& arguments, const QString& marker)
    {
        Start(QStringList{QStringLiteral("--log-messages")} + arguments);
        QElapsedTimer timer;
        timer.start();
        // Also ends when the host fails to start or exits early, so such a run does not use up the
        // whole timeout.
        while (timer.elapsed() < TimeoutMs && process.state() != QProcess::NotRunning) {
            // Waits for standard output, QProcess's default read channel, while the marker comes
            // on standard error. The short slices make sure that stream is looked at as well.
            process.waitForReadyRead(100);
            Collect();
            if (errors.contains(marker))
                return true;
        }
        return false;
    }

    // SIGTERM, as a logout sends: true when it ended in time, normally.
    bool Terminate()
    {
        process.terminate();
        const bool finished = process.waitForFinished(TimeoutMs);
        Collect();
        // A process killed by the signal counts as crashed, so this is true only if the host
        // handles SIGTERM and leaves by itself.
        return finished && process.exitStatus() == QProcess::NormalExit;
    }

    int ExitCode() const { return process.exitCode(); }
    // The recent entries as the menu showed them, first to last.
    std::string Entries() const
    {
        return Lines(output, QStringLiteral("entry: ")).join(QStringLiteral(" | ")).toStdString();
    }
    QStringList Output() const { return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Only lines with the host's error prefix count; log messages on the same stream are left out.
    QStringList Errors() const { return Lines(errors, QStringLiteral("minimal-host: error: ")); }
    QString Log() const { return output + errors; }

private:
    // The launcher's words go before the host's path and the first word of the whole becomes the
    // program. With prlimit, --fsize=1000 and -- as launcher, prlimit is started and gets the host
    // as an argument; with none, the host itself is first.
    void Start(const QStringList& arguments)
    {
        QStringList command = launcher;
        command << QStringLiteral(MINIMAL_HOST_EXECUTABLE) << arguments;
        const QString program = command.takeFirst();
        process.start(program, command);
    }

    // Reading empties the process's buffers, so the text is appended: a marker that arrives in two
    // pieces is still found in the whole.
    void Collect()
    {
        output += QString::fromLocal8Bit(process.readAllStandardOutput());
        errors += QString::fromLocal8Bit(process.readAllStandardError());
    }

    static QStringList Lines(const QString& text, const QString& prefix)
    {
        QStringList found;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(prefix))
                found << line.mid(prefix.size());
        }
        return found;
    }

    QStringList launcher;
    QProcess process;
    QString output;
    QString errors;
};

class MinimalHostTest : public ::testing::Test
{
protected:
    QString Document(const QString& name) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("text\n");
        return path;
    }

    QStringList WithState(const QStringList& documents) const
    {
        return QStringList{QStringLiteral("--state-file"), statePath} + documents;
    }

    QString Config() const { return dir.filePath(QStringLiteral("config")); }

    // Not under the system's temporary folder, whose documents the host
    // never records.
    QTemporaryDir dir{QDir::current().filePath(QStringLiteral("minimal-host-XXXXXX"))};
    // Uses dir, which must stay declared above it. The fixture does not create the state folder,
    // so in a plain run the host has to.
    QString statePath = dir.filePath(QStringLiteral("state/state.json"));
};

TEST_F(MinimalHostTest, recordsDocumentsShowsThemAndFindsThemAgainAfterARestart)
{
    // The document opened last comes first, hence b.txt before a.txt.
    const std::string expected = "&1 b.txt | &2 a.txt";
    ExampleHost first(Config());
    ASSERT_TRUE(first.Check(
        WithState({Document(QStringLiteral("a.txt")), Document(QStringLiteral("b.txt"))})))
        << first.Log().toStdString();
    EXPECT_EQ(first.Entries(), expected) << first.Log().toStdString();

    ExampleHost restarted(Config());
    ASSERT_TRUE(restarted.Check(WithState({}))) << restarted.Log().toStdString();
    EXPECT_EQ(restarted.Entries(), expected) << restarted.Log().toStdString();
    EXPECT_EQ(restarted.ExitCode(), 0);
    EXPECT_TRUE(restarted.Output().contains(QStringLiteral("properties: shown")))
        << restarted.Log().toStdString();
    EXPECT_TRUE(restarted.Errors().isEmpty()) << restarted.Log().toStdString();
    // Scripted runs can tell which module file was loaded.
    EXPECT_TRUE(restarted.Log().contains(QStringLiteral("minimal-host: module loaded: /")))
        << restarted.Log().toStdString();
}

TEST_F(MinimalHostTest, twoInstancesAtOnceKeepBothInstancesDocuments)
{
    ExampleHost running(Config());
    // Waiting for the save matters: only then is a.txt in the state file for the second instance
    // to find.
    ASSERT_TRUE(running.StartUntil(WithState({Document(QStringLiteral("a.txt"))}),
                                   QStringLiteral("state saved: ")))
        << running.Log().toStdString();
    ExampleHost other(Config());
    ASSERT_TRUE(other.Check(WithState({Document(QStringLiteral("b.txt"))})))
        << other.Log().toStdString();
    EXPECT_EQ(other.Entries(), "&1 b.txt | &2 a.txt");
    // The first instance's last save must not drop what the other recorded.
    ASSERT_TRUE(running.Terminate()) << running.Log().toStdString();
    EXPECT_EQ(running.ExitCode(), 0);

    ExampleHost restarted(Config());
    ASSERT_TRUE(restarted.Check(WithState({}))) << restarted.Log().toStdString();
    EXPECT_EQ(restarted.Entries(), "&1 b.txt | &2 a.txt");
}

// A FIFO among the documents is refused at once instead of blocking the
// host in open(), and the others are still recorded.
TEST_F(MinimalHostTest, aFifoAmongTheDocumentsIsRefusedWithoutBlocking)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ExampleHost host(Config());
    ASSERT_TRUE(host.Check(WithState({fifo, Document(QStringLiteral("a.txt"))})))
        << host.Log().toStdString();
    EXPECT_EQ(host.Entries(), "&1 a.txt") << host.Log().toStdString();
    // Exactly one error, and it names the FIFO, so the ordinary document caused none.
    ASSERT_EQ(host.Errors().size(), 1) << host.Log().toStdString();
    EXPECT_TRUE(host.Errors().front().contains(fifo)) << host.Log().toStdString();
}

// The two real ways a save runs out of room: a file-size limit (the kernel
// fails the write with EFBIG) and a file system that is full.
enum class Limit
{
    FileSize,
    FullFileSystem,
};

class MinimalHostFullDiskTest : public MinimalHostTest, public ::testing::WithParamInterface<Limit>
{
};

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(MinimalHostFullDiskTest, aFailedSaveIsReportedOnceAndKeepsTheOldState)
{
    const QString stateFolder = dir.filePath(QStringLiteral("state"));
    // Declared before both hosts, so it is destroyed after them, yet before the fixture deletes
    // the folder it is mounted in.
    std::unique_ptr<SmallFileSystem> disk;
    if (GetParam() == Limit::FullFileSystem) {
        // Covers only the state folder. The documents lie beside it, so they can still be written
        // when this one is full.
        disk = std::make_unique<SmallFileSystem>(stateFolder, 64);
        if (!disk->IsMounted())
            GTEST_SKIP() << disk->Reason().toStdString();
    }
    ExampleHost first(Config());
    ASSERT_TRUE(first.Check(WithState({Document(QStringLiteral("a.txt"))})))
        << first.Log().toStdString();
    const QByteArray before = Read(statePath);
    // Read() gives the same empty result for a missing file, and the comparison at the end would
    // then hold without any state ever saved.
    ASSERT_FALSE(before.isEmpty()) << first.Log().toStdString();

    QStringList launcher;
    // Only now, after the first run has saved its state without hindrance, is room taken away. The
    // limit of 1000 bytes applies to the launched host, not to this test, which still has
    // documents to write.
    if (disk)
        disk->Fill();
    else
        launcher = QStringList{QStringLiteral("prlimit"), QStringLiteral("--fsize=%1").arg(1000),
                               QStringLiteral("--")};
    // Long names, so the new state is larger than the limit.
    QStringList documents;
    // Four names of 204 characters make 816 by themselves; the folder paths and the rest of the
    // state come on top of that. Each name still fits the usual limit of 255 bytes.
    for (const char letter : {'b', 'c', 'd', 'e'})
        documents << Document(QString(200, QLatin1Char(letter)) + QStringLiteral(".txt"));
    ExampleHost second(Config(), launcher);
    ASSERT_TRUE(second.Check(WithState(documents))) << second.Log().toStdString();

    // A failed save is reported but does not make the run a failure: the exit code stays 0.
    EXPECT_EQ(second.ExitCode(), 0) << second.Log().toStdString();
    ASSERT_EQ(second.Errors().size(), 1) << second.Log().toStdString();
    EXPECT_TRUE(second.Errors().front().contains(statePath)) << second.Log().toStdString();
    // Byte for byte the old state, so the host may not truncate the file before the new content is
    // known to fit.
    EXPECT_EQ(Read(statePath), before);
}

INSTANTIATE_TEST_SUITE_P(Limits, MinimalHostFullDiskTest,
                         ::testing::Values(Limit::FileSize, Limit::FullFileSystem),
                         [](const auto& info) {
                             return std::string(info.param == Limit::FileSize ? "fileSizeLimit"
                                                                              : "fullFileSystem");
                         });

} // namespace
