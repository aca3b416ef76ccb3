/*
 * Starts the host executable with a prepared environment, waits for it in several ways and
 * collects what it prints. Settings are stored first and take effect in Start, which Run, Launch
 * and StartUntil share, so they have to be made before one of these is called. The waiting methods
 * append output to buffers, and the getters read those buffers without asking the process again.
 */
#include "HostProcess.h"

#include <QElapsedTimer>

#include <csignal>

#include <sys/types.h>

namespace {

constexpr int TimeoutMs = 30000;

} // namespace

HostProcess::HostProcess(const QString& configHome)
    : environment(QProcessEnvironment::systemEnvironment())
{
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // Values set in the environment of the test run would otherwise reach the host and change what
    // it loads or excludes.
    environment.remove(QStringLiteral("RECENTOR_MODULE"));
    environment.remove(QStringLiteral("RECENTOR_EXCLUDED_LOCATION"));
}

void HostProcess::SetEnvironment(const QString& name, const QString& value)
{
    environment.insert(name, value);
}

void HostProcess::SetLauncher(const QStringList& newLauncher)
{
    launcher = newLauncher;
}

void HostProcess::SetWorkingDirectory(const QString& folder)
{
    process.setWorkingDirectory(folder);
}

void HostProcess::ShowMessageBoxes()
{
    logMessages = false;
}

void HostProcess::Start(const QStringList& arguments)
{
    process.setProcessEnvironment(environment);
    QStringList command = launcher;
    command << QStringLiteral(RECENTOR_HOST_EXECUTABLE);
    if (logMessages)
        command << QStringLiteral("--log-messages");
    command << arguments;
    // The first item becomes the program. With the launcher "prlimit --fsize=1000 --" that is
    // prlimit, and the host's path is one of its arguments; without a launcher it is the host
    // itself.
    const QString program = command.takeFirst();
    process.start(program, command);
}

bool HostProcess::Run(const QStringList& arguments)
{
    Start(arguments);
    const bool finished = process.waitForFinished(TimeoutMs);
    errorOutput += process.readAllStandardError();
    standardOutput += process.readAllStandardOutput();
    // A crash counts as failure, but a non-zero exit code does not; GetExitCode tells that apart.
    return finished && process.exitStatus() == QProcess::NormalExit;
}

bool HostProcess::Launch(const QStringList& arguments)
{
    Start(arguments);
    return process.waitForStarted(TimeoutMs);
}

bool HostProcess::StartUntil(const QStringList& arguments, const QString& marker)
{
    Start(arguments);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < TimeoutMs) {
        // Waits at most 100 ms at a time, so the total time and the process state are looked at
        // regularly.
        process.waitForReadyRead(100);
        errorOutput += process.readAllStandardError();
        // All output so far is searched, because the marker may arrive in two pieces. This comes
        // before the state check, so a marker printed just before the host ends is still found.
        if (QString::fromLocal8Bit(errorOutput).contains(marker))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

void HostProcess::Kill()
{
    process.kill(); // SIGKILL: no handler, no exit code of its own
    process.waitForFinished(TimeoutMs);
}

bool HostProcess::Terminate()
{
    return Signal(SIGTERM);
}

bool HostProcess::Signal(int signalNumber)
{
    // Once the host has ended its id reads 0, and kill(0) would signal the
    // whole test run instead.
    const auto host = static_cast<pid_t>(process.processId());
    if (host > 0)
        ::kill(host, signalNumber);
    // This also waits when no signal was sent because the host had already ended; the result then
    // depends on how it exited.
    const bool finished = process.waitForFinished(TimeoutMs);
    errorOutput += process.readAllStandardError();
    return finished && process.exitStatus() == QProcess::NormalExit;
}

int HostProcess::GetExitCode() const
{
    return process.exitCode();
}

QStringList HostProcess::GetErrorLines() const
{
    return QString::fromLocal8Bit(errorOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString HostProcess::GetOutput() const
{
    return QString::fromLocal8Bit(standardOutput);
}

QStringList HostProcess::GetMessages() const
{
    QStringList messages;
    for (const QString& line : GetErrorLines()) {
        // Only lines that start with one of these prefixes count, so other diagnostic output does
        // not change the number of messages.
        if (line.startsWith(QLatin1String("recentor-host: error:")) ||
            line.startsWith(QLatin1String("recentor-host: warning:")) ||
            line.startsWith(QLatin1String("recentor-host: question:")) ||
            line.startsWith(QLatin1String("recentor-host: information:")))
            messages << line;
    }
    return messages;
}
