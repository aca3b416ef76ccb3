/*
 * Makes a private copy of the zero device where the process may do so, and falls back to the
 * system's path at each step that fails.
 */
#include "support/EndlessDevice.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

QString EndlessDevice(const QString& folder)
{
    const QString system = QStringLiteral("/dev/zero");
    // Creating a device node normally takes root's rights.
    if (::geteuid() != 0)
        return system;
    struct stat zero
    {
    };
    if (::stat(QFile::encodeName(system).constData(), &zero) != 0 || !S_ISCHR(zero.st_mode))
        return system;
    QDir().mkpath(folder);
    const QString device = folder + QStringLiteral("/zero");
    // Reusing st_rdev makes the new node lead to the same device.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, zero.st_rdev) != 0)
        return system;
    // A file system mounted nodev holds the node but refuses to open it.
    QFile probe(device);
    if (!probe.open(QIODevice::ReadOnly)) {
        QFile::remove(device);
        return system;
    }
    return device;
}
