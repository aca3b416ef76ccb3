#pragma once

#include "host/Kit/HostKitExport.h"

#include <QString>

namespace HostKit {

// An exclusive lock on a file beside the state, held while one instance
// reads, merges and writes it. The kernel drops the lock when its process
// ends, however it ends, so a killed instance never leaves a stale lock;
// and the lock file stays in place, so taking it costs no disk write.
class HOST_KIT_EXPORT StateLock
{
public:
    explicit StateLock(const QString& path);
    // The lock file `name` of an open folder; `path` names it in messages.
    StateLock(int folder, const QString& name, const QString& path);
    ~StateLock();
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

    // Waits at most `timeoutMs`; empty on success, otherwise why not.
    QString Acquire(int timeoutMs);

private:
    int folder;
    QString name;
    QString path;
    int fd = -1;
};

} // namespace HostKit
