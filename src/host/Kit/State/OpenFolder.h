#pragma once

#include "host/Kit/HostKitExport.h"

#include <QString>

namespace HostKit {

// A folder held open, so that what is done in it later happens in this
// folder even after its path was renamed, swapped or made a link.
class HOST_KIT_EXPORT OpenFolder
{
public:
    OpenFolder() = default;
    // Opens `path`, links followed; IsOpen() is false when that failed
    // (errno tells why).
    explicit OpenFolder(const QString& path);
    // Takes over `descriptor`, an open folder.
    OpenFolder(int descriptor, QString path);
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool IsOpen() const;
    int Descriptor() const;
    // The path it was opened by, for messages.
    const QString& GetPath() const;
    QString PathOf(const QString& name) const;

private:
    int descriptor = -1;
    QString path;
};

} // namespace HostKit
