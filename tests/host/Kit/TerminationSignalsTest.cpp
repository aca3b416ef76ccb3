/*
 * Raises real signals, in the test process and in a forked child, to see that TerminationSignals
 * passes them on while it exists and gives back their default effect afterwards.
 */
#include "host/Kit/Session/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TerminationSignalsTest, eachSignalArrivesInTheEventLoopOnceWithItsNumber)
{
    HostKit::TerminationSignals signals;
    QSignalSpy received(&signals, &HostKit::TerminationSignals::Received);
    EXPECT_FALSE(signals.IsReceived());

    ::raise(SIGHUP);
    ::raise(SIGTERM);

    // Received arrives through the event loop, which QTRY_COMPARE keeps running while it waits.
    QTRY_COMPARE(received.count(), 2);
    EXPECT_EQ(received.at(0).at(0).toInt(), SIGHUP);
    EXPECT_EQ(received.at(1).at(0).toInt(), SIGTERM);
    EXPECT_TRUE(signals.IsReceived());
}

// Once the host let go of them, the signals end the process again, as they
// would without the kit.
TEST(TerminationSignalsTest, afterTheyAreGoneASignalEndsTheProcess)
{
    const pid_t child = ::fork();
    // The alarm ends a child that hangs, and a SIGTERM without effect leads to _exit(0); either
    // way a check below fails.
    if (child == 0) {
        ::alarm(60);
        {
            const HostKit::TerminationSignals signals;
        }
        ::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

} // namespace
