/*
 * Turns the command line and a few environment variables into a HostOptions value. AsksOnlyForText
 * scans the raw arguments and needs no application object, so it can be asked before one exists;
 * Parse needs the application and does the full parsing. For the module and the excluded folder
 * the command line wins over the environment. Parse does not return in every case: help, version
 * and wrong options end the process.
 */
#include "HostOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace ReferenceHost {

namespace {

// Qt's own texts of --help, so that they follow the user's language even
// where Qt's catalogues are not installed.
[[maybe_unused]] const char* const ParserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
};

// For texts marked with QT_TRANSLATE_NOOP at the call: the translation tools collect literals, and
// would not find one passed here unmarked. The context in the marker must be "HostOptions" as
// well, or the lookup misses.
QString Tr(const char* text)
{
    return QCoreApplication::translate("HostOptions", text);
}

// An unset variable and an empty one both give an empty string.
QString FromEnvironment(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

// Compares whole arguments only. "notes.txt --help" gives true; "-- --help" gives false, because
// what follows "--" is a document name.
bool HostOptions::AsksOnlyForText(int argc, const char* const* argv)
{
    static const char* const textOptions[] = {"-h",         "--help", "-?",
                                              "--help-all", "-v",     "--version"};
    // Starts at 1, since the first entry is the program's own name.
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (argument == "--")
            return false;
        for (const char* option : textOptions) {
            if (argument == option)
                return true;
        }
    }
    return false;
}

HostOptions HostOptions::Parse(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "HostOptions", "Text editor hosting the Recentor module. Documents inside the excluded "
                       "folder are never added to the recent documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption module(
        "module", QCoreApplication::translate("HostOptions", "Load the module from <path>."),
        Tr(QT_TRANSLATE_NOOP("HostOptions", "path")));
    const QCommandLineOption state(
        "state-file",
        QCoreApplication::translate("HostOptions", "Keep the application state in <file>."),
        Tr(QT_TRANSLATE_NOOP("HostOptions", "file")));
    // The folder is filled in after translation, so the translated text does not depend on the
    // machine. It only informs the reader here: with neither option nor variable given,
    // excludedLocation stays empty.
    const QCommandLineOption excluded(
        "excluded-location",
        QCoreApplication::translate("HostOptions",
                                    "Never add documents inside <folder> to the recent documents "
                                    "(default: $RECENTOR_EXCLUDED_LOCATION, else the system's "
                                    "temporary folder, now %1).")
            .arg(QDir::toNativeSeparators(QDir::tempPath())),
        Tr(QT_TRANSLATE_NOOP("HostOptions", "folder")));
    // Without a value name the option is a plain switch, queried with isSet; the options that name
    // one expect a value.
    const QCommandLineOption log(
        "log-messages",
        QCoreApplication::translate("HostOptions", "Write messages and document events to standard "
                                                   "error instead of showing message boxes."));
    const QCommandLineOption quit(
        "quit-after-load",
        QCoreApplication::translate("HostOptions", "Quit once the documents are open."));
    const QCommandLineOption screenshot(
        "screenshot",
        QCoreApplication::translate("HostOptions",
                                    "Open the File menu, save a screenshot to <file>, quit."),
        Tr(QT_TRANSLATE_NOOP("HostOptions", "file")));
    const QCommandLineOption screenshotView(
        "screenshot-view",
        QCoreApplication::translate("HostOptions",
                                    "What --screenshot shows: file-menu (the default) or "
                                    "history-properties (the module's dialog)."),
        Tr(QT_TRANSLATE_NOOP("HostOptions", "view")));
    parser.addOptions({module, state, excluded, log, quit, screenshot, screenshotView});
    // This only describes the documents in the help text; the arguments themselves are collected
    // below.
    parser.addPositionalArgument(Tr(QT_TRANSLATE_NOOP("HostOptions", "documents")),
                                 Tr(QT_TRANSLATE_NOOP("HostOptions", "Text documents to open.")),
                                 Tr(QT_TRANSLATE_NOOP("HostOptions", "[documents...]")));
    // Prints help or version, or reports an unknown option, and then exits the process, so nothing
    // below runs in those cases. Translations must be installed by now to appear in that output.
    parser.process(app);

    HostOptions options;
    options.modulePath = parser.value(module);
    // An option given with an empty value counts as not given, and the environment is consulted.
    if (options.modulePath.isEmpty())
        options.modulePath = FromEnvironment("RECENTOR_MODULE");
    // Has no environment variable to fall back on: without the option it stays empty.
    options.stateFile = parser.value(state);
    options.excludedLocation = parser.value(excluded);
    if (options.excludedLocation.isEmpty())
        options.excludedLocation = FromEnvironment("RECENTOR_EXCLUDED_LOCATION");
    options.screenshotFile = parser.value(screenshot);
    // Checked whether or not a screenshot was asked for, so a wrong view name ends the program
    // either way.
    if (!ScreenshotRunner::ViewFromName(parser.value(screenshotView), options.screenshotView)) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QCoreApplication::translate("HostOptions", "Unknown screenshot view: %1")
                           .arg(parser.value(screenshotView))));
        std::exit(1);
    }
    // The variable only has to exist; its value is not looked at, so RECENTOR_LOG_MESSAGES=0 turns
    // logging on too.
    options.logMessages = parser.isSet(log) || qEnvironmentVariableIsSet("RECENTOR_LOG_MESSAGES");
    options.quitAfterLoad = parser.isSet(quit);
    // Relative names are resolved against the working directory at this moment: "notes.txt"
    // started from /work becomes "/work/notes.txt". Whether the file exists is not checked here.
    for (const QString& document : parser.positionalArguments())
        options.documents << QFileInfo(document).absoluteFilePath();
    return options;
}

} // namespace ReferenceHost
