#pragma once

#include "ScreenshotRunner.h"

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace ReferenceHost {

// What the command line asks of one run of the host.
struct HostOptions
{
    QString modulePath;       // empty: look beside the executable
    QString stateFile;        // empty: the user's configuration folder
    QString excludedLocation; // empty: the system's temporary folder
    QString screenshotFile;   // non-empty: grab the screen with the File menu open, then quit
    ScreenshotRunner::View screenshotView = ScreenshotRunner::View::FileMenu;
    QStringList documents;    // opened at start, in this order
    bool logMessages = false; // messages to standard error instead of message boxes
    bool quitAfterLoad = false;

    // Reads the arguments of `app`; exits the process on --help or a bad option.
    static HostOptions Parse(const QCoreApplication& app);
    // Whether the arguments ask for the help or version text only.
    static bool AsksOnlyForText(int argc, const char* const* argv);
};

} // namespace ReferenceHost
