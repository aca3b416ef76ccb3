#pragma once

#include <QString>

// A tmpfs of a few pages mounted for one test, to fill up: a real full disk.
// Mounting needs root; IsMounted() says whether it worked and Reason() why not.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString& mountPoint, int kilobytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool IsMounted() const;
    const QString& Reason() const;
    // Takes all free space with a filler file.
    void Fill();

private:
    QString mountPoint;
    QString reason;
    bool mounted = false;
};
