#include "HostOptions.h"
#include "HostSession.h"
#include "host/Kit/Session/TerminationSignals.h"
#include "host/Kit/Session/Translations.h"

#include <QApplication>

namespace {

void SetIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("recentor-host"));
    QCoreApplication::setOrganizationName(QStringLiteral("Recentor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RECENTOR_VERSION));
}

} // namespace

int main(int argc, char* argv[])
{
    HostKit::TerminationSignals::IgnoreFileSizeLimitSignal();
    // --help and --version print and exit; they need no display, and the
    // platform plug-in a QApplication loads would refuse to start without one.
    if (ReferenceHost::HostOptions::AsksOnlyForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        SetIdentity();
        const auto translations = ReferenceHost::HostSession::LoadTranslations(QString());
        ReferenceHost::HostOptions::Parse(app);
        return 0;
    }

    QApplication app(argc, argv);
    SetIdentity();
    // The help window must not keep the application alive once the main
    // window is closed.
    QApplication::setQuitOnLastWindowClosed(false);

    const ReferenceHost::HostOptions options = ReferenceHost::HostOptions::Parse(app);
    HostKit::TerminationSignals termination;
    // Ends like Quit, with the exit save; unsaved edits are not written.
    QObject::connect(&termination, &HostKit::TerminationSignals::Received, &app,
                     [] { QCoreApplication::exit(0); });
    ReferenceHost::HostSession session(options);
    session.Start();
    // A message box shown while the session started ran a loop of its own,
    // which the signal ended: the main loop is then not entered at all.
    const int result = termination.IsReceived() ? 0 : QApplication::exec();
    session.Shutdown();
    return result != 0 ? result : session.GetExitCode();
}
