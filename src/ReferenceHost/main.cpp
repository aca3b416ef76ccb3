#include "HostOptions.h"
#include "HostSession.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("recentor-host"));
    QApplication::setOrganizationName(QStringLiteral("Recentor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Recentor Reference Host"));
    QApplication::setApplicationVersion(QStringLiteral(RECENTOR_VERSION));
    // The help window must not keep the application alive once the main
    // window is closed.
    QApplication::setQuitOnLastWindowClosed(false);

    const ReferenceHost::HostOptions options = ReferenceHost::HostOptions::Parse(app);
    ReferenceHost::HostSession session(options);
    session.Start();
    const int result = QApplication::exec();
    session.Shutdown();
    return result != 0 ? result : session.GetExitCode();
}
