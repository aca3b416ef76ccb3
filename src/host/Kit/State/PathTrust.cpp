/*
 * Judges whether other users could change or replace a folder or file, and creates folders that
 * only their owner can enter. Each check returns an empty string when it finds nothing, otherwise
 * a translated message. Folder checks work on descriptors: the folder's own status comes first,
 * under the strict ownership rule, then each parent up to the root under a looser one. A file is
 * judged by the status its caller hands in, without looking at the folders above it.
 */
#include "host/Kit/State/PathTrust.h"

#include "host/Kit/State/OpenFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostKit {

namespace {

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("PathTrust", text);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString OwnershipProblem(const QString& path, const struct stat& status)
{
    if (status.st_uid != ::geteuid())
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 belongs to another user")).arg(Native(path));
    // Only write bits count, not read bits: mode 0755 passes, while 0775 fails for its group write
    // bit.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 can be changed by other users"))
            .arg(Native(path));
    return QString();
}

// A folder above may be root's, and others may write to it when it is
// sticky (as /tmp): they can add entries there but not rename ours.
QString AncestorProblem(const QString& path, const struct stat& status)
{
    if (status.st_uid != ::geteuid() && status.st_uid != 0)
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 belongs to another user")).arg(Native(path));
    // Mode 01777 passes because of the sticky bit; plain 0777 does not.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0)
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 can be changed by other users"))
            .arg(Native(path));
    return QString();
}

// Inode numbers are unique only within one file system, so the device has to match as well.
bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Walks up by ".." from the open folder itself, to the root.
QString AncestorsProblem(const OpenFolder& folder, struct stat status)
{
    // This text only names folders in messages; the climb itself follows descriptors. The
    // canonical path is empty when the path no longer resolves, hence the fallback.
    QString shown = QFileInfo(folder.GetPath()).canonicalFilePath();
    if (shown.isEmpty())
        shown = QFileInfo(folder.GetPath()).absoluteFilePath();
    // Opening "." gives the loop a descriptor of its own to close, leaving the caller's open.
    // O_PATH suffices for fstat and for the next openat, and needs no read permission on the
    // folders above.
    OpenFolder current(::openat(folder.Descriptor(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC), shown);
    while (current.IsOpen()) {
        OpenFolder parent(::openat(current.Descriptor(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC),
                          QFileInfo(current.GetPath()).path());
        struct stat above
        {
        };
        if (!parent.IsOpen() || ::fstat(parent.Descriptor(), &above) != 0)
            return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 cannot be examined (%2)"))
                .arg(Native(parent.GetPath()), SystemError());
        // At the root, ".." is the root itself, which ends the climb. For /srv/app the loop checks
        // /srv, then /, then finds / above / and stops.
        if (SameFile(above, status))
            return QString();
        QString problem = AncestorProblem(parent.GetPath(), above);
        if (!problem.isEmpty())
            return problem;
        // The status must move up together with the descriptor, or the comparison that detects the
        // root would use the wrong pair.
        status = above;
        current = std::move(parent);
    }
    // Reached only when the first open of "." failed, as later folders are known to be open before
    // they become current.
    return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 cannot be examined (%2)"))
        .arg(Native(shown), SystemError());
}

} // namespace

QString PathTrust::FolderProblem(const QString& folder)
{
    const OpenFolder open(folder);
    if (!open.IsOpen())
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 cannot be examined (%2)"))
            .arg(Native(folder), SystemError());
    return OpenFolderProblem(open);
}

QString PathTrust::OpenFolderProblem(const OpenFolder& folder)
{
    struct stat status
    {
    };
    if (::fstat(folder.Descriptor(), &status) != 0)
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 cannot be examined (%2)"))
            .arg(Native(folder.GetPath()), SystemError());
    if (!S_ISDIR(status.st_mode))
        return Tr(QT_TRANSLATE_NOOP("PathTrust", "%1 is not a folder"))
            .arg(Native(folder.GetPath()));
    const QString problem = OwnershipProblem(folder.GetPath(), status);
    return problem.isEmpty() ? AncestorsProblem(folder, status) : problem;
}

QString PathTrust::FileProblem(const QString& path, const struct stat& status)
{
    return OwnershipProblem(path, status);
}

QString PathTrust::MakePrivateFolder(const QString& folder)
{
    // Names are prepended while climbing, so they end up in creation order: if only /a exists,
    // /a/b/c gives b, then c. A folder that already exists leaves the list empty and keeps its
    // mode.
    QStringList missing;
    QFileInfo existing(QFileInfo(folder).absoluteFilePath());
    while (!existing.exists() && !existing.isSymLink() && !existing.isRoot()) {
        missing.prepend(existing.fileName());
        existing.setFile(existing.path());
    }
    OpenFolder at(existing.absoluteFilePath());
    for (const QString& name : missing) {
        const QByteArray entry = QFile::encodeName(name);
        const QString path = at.PathOf(name);
        // An entry that appeared since the climb is accepted, but its mode is left alone: only
        // folders made here get the fchmod below.
        const bool made = ::mkdirat(at.Descriptor(), entry.constData(), S_IRWXU) == 0;
        if (!made && errno != EEXIST)
            return Tr(QT_TRANSLATE_NOOP("PathTrust", "the folder %1 could not be created (%2)"))
                .arg(Native(path), SystemError());
        // O_NOFOLLOW makes this fail if a link stands at that name, so creation does not continue
        // somewhere else.
        OpenFolder created(::openat(at.Descriptor(), entry.constData(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                           path);
        // mkdir's mode passes through the umask, which may take even the owner's rights.
        if (!created.IsOpen() || (made && ::fchmod(created.Descriptor(), S_IRWXU) != 0))
            return Tr(QT_TRANSLATE_NOOP("PathTrust", "the folder %1 could not be created (%2)"))
                .arg(Native(path), SystemError());
        // The next name is created relative to this open folder, even if its path is renamed
        // meanwhile.
        at = std::move(created);
    }
    return QString();
}

} // namespace HostKit
