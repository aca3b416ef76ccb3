/*
 * Takes a snapshot of what a path names, to compare with a later one or with an open descriptor.
 * Of fills it from one lstat call and the accessors read those stored values; IsOpenIn alone asks
 * the system again. Content is not compared, so a file edited in place stays the same file.
 */
#include "host/Kit/Documents/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace HostKit {

FileIdentity FileIdentity::Of(const QString& path)
{
    FileIdentity identity;
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return identity;
    identity.exists = true;
    identity.link = S_ISLNK(info.st_mode);
    identity.regular = S_ISREG(info.st_mode);
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.links = info.st_nlink;
    identity.owner = info.st_uid;
    identity.group = info.st_gid;
    // Drops the file type bits: 0100644 becomes 0644.
    identity.mode = info.st_mode & 07777;
    return identity;
}

bool FileIdentity::Exists() const
{
    return exists;
}

bool FileIdentity::IsLink() const
{
    return link;
}

bool FileIdentity::IsRegularFile() const
{
    return regular;
}

bool FileIdentity::IsSameFile(const FileIdentity& other) const
{
    // Two snapshots of missing files are equal, as their numbers are all 0.
    return exists == other.exists && link == other.link && device == other.device &&
           inode == other.inode;
}

bool FileIdentity::IsOpenIn(int descriptor) const
{
    struct stat info
    {
    };
    return exists && ::fstat(descriptor, &info) == 0 && info.st_dev == device &&
           info.st_ino == inode;
}

quint64 FileIdentity::LinkCount() const
{
    return links;
}

uint FileIdentity::Owner() const
{
    return owner;
}

uint FileIdentity::Group() const
{
    return group;
}

uint FileIdentity::Mode() const
{
    return mode;
}

} // namespace HostKit
