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
    // Runs to completion; false when it did not finish in time.
    bool Run(const QStringList& arguments);
    // Starts and returns once a standard-error line contains `marker`.
    bool StartUntil(const QStringList& arguments, const QString& marker);
    void Kill();

    int GetExitCode() const;
    QStringList GetErrorLines() const;
    QString GetOutput() const;
    // The lines that report a message to the user.
    QStringList GetMessages() const;

private:
    QProcessEnvironment environment;
    QProcess process;
    QByteArray errorOutput;
    QByteArray standardOutput;
};
