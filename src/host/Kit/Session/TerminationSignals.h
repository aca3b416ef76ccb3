#pragma once

#include "host/Kit/HostKitExport.h"

#include <QObject>

class QSocketNotifier;

namespace HostKit {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered in the event
// loop, so that the host ends as Quit does, with its exit save. The
// handlers only write a byte to a pipe, which is all a signal handler may
// safely do. One object per process.
class HOST_KIT_EXPORT TerminationSignals : public QObject
{
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;

    // A file-size limit makes a write fail with EFBIG, which the host
    // reports, instead of ending the process.
    static void IgnoreFileSizeLimitSignal();

    // Once a signal came: a loop that ends on it before the main loop runs
    // (a start-up message box) must not let the main loop start afterwards.
    bool IsReceived() const;

Q_SIGNALS:
    void Received(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* notifier = nullptr;
    bool received = false;
};

} // namespace HostKit
