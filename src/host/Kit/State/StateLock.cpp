/*
 * Takes an exclusive flock() on a file, created if absent, by trying again until a time limit has
 * passed. The open descriptor is the lock: it is kept from a successful Acquire to the destructor,
 * so the object has to outlive the work it guards.
 */
#include "host/Kit/State/StateLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace HostKit {

namespace {

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("StateLock", text);
}

} // namespace

// With AT_FDCWD, openat() resolves a relative path against the working folder, as open() does.
StateLock::StateLock(const QString& path) : StateLock(AT_FDCWD, path, path) {}

StateLock::StateLock(int folder, const QString& name, const QString& path)
    : folder(folder), name(name), path(path)
{
}

StateLock::~StateLock()
{
    if (fd >= 0)
        ::close(fd); // releases the lock
}

QString StateLock::Acquire(int timeoutMs)
{
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and with it the
    // lock.
    fd = ::openat(folder, QFile::encodeName(name).constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Tr(QT_TRANSLATE_NOOP("StateLock", "the lock file %1 could not be opened (%2)"))
            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
    QElapsedTimer timer;
    timer.start();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Tested after an attempt, so a timeout of 0 still tries once.
        if ((errno != EWOULDBLOCK && errno != EINTR) || timer.elapsed() >= timeoutMs) {
            QString reason =
                errno == EWOULDBLOCK
                    ? Tr(QT_TRANSLATE_NOOP("StateLock",
                                           "another instance of the application kept %1 locked"))
                          .arg(QDir::toNativeSeparators(path))
                    : Tr(QT_TRANSLATE_NOOP("StateLock",
                                           "the lock file %1 could not be locked (%2)"))
                          .arg(QDir::toNativeSeparators(path),
                               QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            // Keeps the destructor from closing the same number again.
            fd = -1;
            return reason;
        }
        QThread::msleep(5);
    }
    return QString();
}

} // namespace HostKit
