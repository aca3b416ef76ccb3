/*
 * Provides a small real file system that can be filled and, in one kind, mounted again. That kind
 * keeps an ext4 image on a size-limited tmpfs and mounts it through a loop device, so writes can
 * be accepted into the cache and fail only when written back. The constructor reports failure
 * through IsMounted() and Reason(), so a caller checks these before using the folder.
 */
#include "SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Far larger than its backing tmpfs: the image's blocks are allocated only
// as they are written back.
constexpr qint64 ThinImageBytes = qint64{32} * 1024 * 1024;

// Reads errno, so it has to be called before another call can change it.
QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Running longer than 60 seconds counts as failure, like a crash or a nonzero exit code. The
// output is set only on success and trimmed, so a printed device name can be used as a path.
bool RunTool(const QString& program, const QStringList& arguments, QString& output, QString& reason)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        reason = program + QStringLiteral(" failed: ") +
                 QString::fromLocal8Bit(tool.readAllStandardError()) + tool.errorString();
        return false;
    }
    output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return true;
}

void FillFolder(const QString& folder)
{
    struct statvfs space
    {
    };
    ::statvfs(QFile::encodeName(folder).constData(), &space);
    const qint64 free = static_cast<qint64>(space.f_bavail) * static_cast<qint64>(space.f_frsize);
    QFile filler(folder + QStringLiteral("/filler"));
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    // With 10000 bytes free this writes 4096, 4096 and 1808. Flushing after each block makes a
    // full file system show up there and ends the loop.
    for (qint64 left = free; left > 0; left -= block.size()) {
        if (filler.write(block.constData(), qMin<qint64>(left, block.size())) < 0 ||
            !filler.flush())
            break;
    }
}

} // namespace

SmallFileSystem::SmallFileSystem(const QString& point, int kilobytes, Kind kind) : mountPoint(point)
{
    if (::geteuid() != 0) {
        reason = QStringLiteral("mounting a file system needs root");
        return;
    }
    if (kind == Kind::Tmpfs) {
        mounted = MountTmpfs(mountPoint, kilobytes);
        return;
    }
    // The image lives on this tmpfs, so it has to be mounted first.
    backing = mountPoint + QStringLiteral("-backing");
    if (MountTmpfs(backing, kilobytes))
        mounted = MountThin();
}

// Undoes the layers from the top: the mounted file system, the loop device, then the tmpfs holding
// the image. MNT_DETACH lets the unmounting proceed although files may still be open.
SmallFileSystem::~SmallFileSystem()
{
    if (mounted)
        ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    if (!loopDevice.isEmpty()) {
        QString ignored;
        RunTool(QStringLiteral("losetup"), {QStringLiteral("-d"), loopDevice}, ignored, ignored);
    }
    if (!backing.isEmpty())
        ::umount2(QFile::encodeName(backing).constData(), MNT_DETACH);
}

bool SmallFileSystem::MountTmpfs(const QString& point, int kilobytes)
{
    QDir().mkpath(point);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, options.constData()) !=
        0) {
        reason = QStringLiteral("mount failed: ") + SystemError();
        return false;
    }
    return true;
}

bool SmallFileSystem::MountThin()
{
    const QString image = backing + QStringLiteral("/image");
    QFile file(image);
    // Resizing leaves a sparse file, which is why it may exceed the tmpfs.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(ThinImageBytes)) {
        reason = QStringLiteral("no image: ") + file.errorString();
        return false;
    }
    file.close();
    QString output;
    // nodiscard: mkfs would otherwise write the whole image once.
    if (!RunTool(QStringLiteral("mkfs.ext4"),
                 {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-E"),
                  QStringLiteral("nodiscard"), image},
                 output, reason) ||
        !RunTool(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image},
                 loopDevice, reason))
        return false;
    QDir().mkpath(mountPoint);
    return MountLoop();
}

bool SmallFileSystem::MountLoop()
{
    if (::mount(QFile::encodeName(loopDevice).constData(),
                QFile::encodeName(mountPoint).constData(), "ext4", 0, nullptr) != 0) {
        reason =
            QStringLiteral("mount of ") + loopDevice + QStringLiteral(" failed: ") + SystemError();
        return false;
    }
    ::chmod(QFile::encodeName(mountPoint).constData(), 0700);
    return true;
}

bool SmallFileSystem::IsMounted() const
{
    return mounted;
}

const QString& SmallFileSystem::Reason() const
{
    return reason;
}

// For the image it is the backing that is filled, after a sync has written back earlier data.
// Later writes may then still succeed in the cache but find no room beneath.
void SmallFileSystem::Fill()
{
    if (backing.isEmpty()) {
        FillFolder(mountPoint);
        return;
    }
    ::sync();
    FillFolder(backing);
}

bool SmallFileSystem::Remount()
{
    if (loopDevice.isEmpty() || !mounted)
        return false;
    // With room beneath it again, what failed to be written back stays
    // lost, and what reached the disk is read from there.
    QFile::remove(backing + QStringLiteral("/filler"));
    // No MNT_DETACH here: the unmount must really finish for the cache to be dropped. If files are
    // still open it fails and the file system stays mounted.
    if (::umount2(QFile::encodeName(mountPoint).constData(), 0) != 0) {
        reason = QStringLiteral("umount failed: ") + SystemError();
        return false;
    }
    mounted = MountLoop();
    return mounted;
}
