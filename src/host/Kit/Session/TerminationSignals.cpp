/*
 * Carries process signals from an asynchronous handler to the Qt event loop through a socket pair.
 * The handler writes the signal's number as one byte, and the notifier wakes OnReadable, which
 * reads it and emits Received. The descriptors live at file level because a signal handler is
 * given no object.
 */
#include "host/Kit/Session/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace HostKit {

namespace {

std::array<int, 2> pipeEnds = {-1, -1};
constexpr std::array<int, 3> Handled = {SIGTERM, SIGINT, SIGHUP};

extern "C" void WriteSignalNumber(int signalNumber)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    // Nothing to do if the pipe is full: a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

void SetHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals()
{
    // Without a pair the notifier stays null, no handler is installed and the destructor has
    // nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds.data()) != 0)
        return;
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
    for (const int signalNumber : Handled)
        SetHandler(signalNumber, WriteSignalNumber);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    // The handlers go before the descriptors are closed, so that none writes to a closed one.
    for (const int signalNumber : Handled)
        SetHandler(signalNumber, SIG_DFL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds = {-1, -1};
}

void TerminationSignals::IgnoreFileSizeLimitSignal()
{
    SetHandler(SIGXFSZ, SIG_IGN);
}

bool TerminationSignals::IsReceived() const
{
    return received;
}

void TerminationSignals::OnReadable()
{
    char byte = 0;
    // Takes one byte per call; while more are waiting, the notifier fires again.
    if (::read(pipeEnds[1], &byte, 1) != 1)
        return;
    // Set before the signal is emitted, so that connected slots already see it.
    received = true;
    Q_EMIT Received(static_cast<unsigned char>(byte));
}

} // namespace HostKit
