#pragma once

#include "host/Kit/HostKitExport.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>

namespace HostKit {

// Replaces a file's content as one step: the new bytes go to a temporary
// beside it, which replaces the file only once every byte is on disk. On
// failure the old file is untouched and the temporary is gone.
class HOST_KIT_EXPORT AtomicFileWriter
{
public:
    // Returns an empty string on success, otherwise the system's reason.
    // `permissions`, when given, are set before any content is written.
    // `beforeReplace`, when given, gets the temporary's descriptor once every
    // byte is on disk; a non-empty answer cancels the write with that reason.
    static QString Write(const QString& path, const QByteArray& bytes,
                         QFileDevice::Permissions permissions = {},
                         const std::function<QString(int descriptor)>& beforeReplace = {});
};

} // namespace HostKit
