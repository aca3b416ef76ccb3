// A host of the history module: a main window with File > recent documents,
// History Properties and Quit, its documents kept across restarts.
#include "ViewerDispatcher.h"

#include "host/Kit/Menu/RecentDocumentsMenu.h"
#include "host/Kit/Session/HistorySession.h"
#include "host/Kit/Session/TerminationSignals.h"

#include <boost/make_shared.hpp>

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <cstdio>

namespace {

// For scripted runs: prints the entries as the menu shows them, then opens
// History Properties and closes it.
int Check(HostKit::HistorySession& session)
{
    session.Menu().Refresh();
    for (QAction* entry : session.Menu().RecentActions()) {
        if (entry->isVisible())
            std::printf("entry: %s\n", qPrintable(entry->text()));
    }
    session.Menu().PropertiesAction()->trigger();
    auto* dialog = session.Window()->findChild<QDialog*>(
        QStringLiteral("RecentorPluginPreferencesDialog"), Qt::FindDirectChildrenOnly);
    std::printf("properties: %s\n", dialog != nullptr && dialog->isVisible() ? "shown" : "none");
    if (dialog == nullptr)
        return 1;
    dialog->reject();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // A full disk is then reported instead of ending the process.
    HostKit::TerminationSignals::IgnoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("minimal-host"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption state(QStringLiteral("state-file"),
                                   QObject::tr("Keep the state in <file>."),
                                   QStringLiteral("file"));
    const QCommandLineOption log(QStringLiteral("log-messages"),
                                 QObject::tr("Write messages to standard error."));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QObject::tr("Print the recent documents, open and close "
                                               "History Properties, and quit."));
    parser.addOptions({state, log, check});
    parser.addPositionalArgument(QStringLiteral("documents"), QObject::tr("Documents to open."));
    parser.process(app);

    HostKit::SessionOptions options;
    options.stateFile = parser.value(state);
    options.modulePath = QStringLiteral(RECENTOR_MODULE_PATH);
    options.logMessages = parser.isSet(log) || parser.isSet(check);
    HostKit::HistorySession session(options); // first: the window is built translated

    auto window = std::make_unique<QMainWindow>();
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    window->setCentralWidget(view);
    QMenu* file = window->menuBar()->addMenu(QObject::tr("&File"));
    session.Menu().AddTo(file);
    QObject::connect(file->addAction(QObject::tr("&Quit")), &QAction::triggered, &app,
                     &QCoreApplication::quit);
    session.Start(boost::make_shared<ViewerDispatcher>(view), std::move(window));
    for (const QString& document : parser.positionalArguments())
        session.Open(QFileInfo(document).absoluteFilePath());
    if (parser.isSet(check))
        return Check(session);

    // A logout ends the host as Quit does, with the last save.
    HostKit::TerminationSignals termination;
    QObject::connect(&termination, &HostKit::TerminationSignals::Received, &app,
                     [] { QCoreApplication::exit(0); });
    session.Window()->show();
    return QApplication::exec();
}
