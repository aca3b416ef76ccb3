#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// One run of the real recentor-host executable with its messages written to
// standard error, in a configuration folder of the test's own.
class HostProcess
{
public:
    explicit HostProcess(const QString& configHome);

    void SetEnvironment(const QString& name, const QString& value);
    // A program the host is started through, with its arguments
    // (e.g. prlimit --fsize=N --).
    void SetLauncher(const QStringList& launcher);
    void SetWorkingDirectory(const QString& folder);
    // Messages in real (offscreen) boxes that wait for a user, not on
    // standard error.
    void ShowMessageBoxes();
    // Runs to completion; false when it did not finish in time.
    bool Run(const QStringList& arguments);
    // Starts and returns once the process runs.
    bool Launch(const QStringList& arguments);
    // Starts and returns once a standard-error line contains `marker`.
    bool StartUntil(const QStringList& arguments, const QString& marker);
    void Kill();
    // SIGTERM, as a desktop session's logout sends; true when it ended in time.
    bool Terminate();
    // Sends `signalNumber`; true when the host then ended in time.
    bool Signal(int signalNumber);

    int GetExitCode() const;
    QStringList GetErrorLines() const;
    QString GetOutput() const;
    // The lines that report a message to the user.
    QStringList GetMessages() const;

private:
    void Start(const QStringList& arguments);

    QProcessEnvironment environment;
    QStringList launcher;
    bool logMessages = true;
    QProcess process;
    QByteArray errorOutput;
    QByteArray standardOutput;
};
