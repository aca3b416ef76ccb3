#pragma once

#include <QString>

// A file system of a few pages mounted for one test, to fill up: a real full
// disk. A thin one is ext4 on a loop device whose backing file lives on such
// a tmpfs: it accepts writes into its page cache and fails only when they are
// written back, as a thin-provisioned disk out of room does.
// Mounting needs root; IsMounted() says whether it worked and Reason() why not.
class SmallFileSystem
{
public:
    enum class Kind
    {
        Tmpfs,
        ThinExt4,
    };

    SmallFileSystem(const QString& mountPoint, int kilobytes, Kind kind = Kind::Tmpfs);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool IsMounted() const;
    const QString& Reason() const;
    // Takes all free space with a filler file; on a thin one, the space
    // beneath it, once what is written so far is on it.
    void Fill();
    // Mounts a thin one again, so that what is read next comes from its
    // disk, not from the page cache.
    bool Remount();

private:
    bool MountTmpfs(const QString& point, int kilobytes);
    bool MountThin();
    bool MountLoop();

    QString mountPoint;
    QString backing;
    QString loopDevice;
    QString reason;
    bool mounted = false;
};
