#pragma once

#include "host/Kit/HostKitExport.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>

namespace HostKit {

class OpenFolder;

// Replaces a file's content as one step: the new bytes go to a temporary
// beside it, which replaces the file only once every byte is on disk; the
// rename is made durable by syncing the folder. On failure before the
// rename the old file is untouched and the temporary is gone.
class HOST_KIT_EXPORT AtomicFileWriter
{
public:
    // Returns an empty string on success, otherwise the system's reason.
    // A link is followed: the file it names gets the new bytes. Without
    // `permissions` the file keeps its own (a new one gets the umask's).
    // `beforeReplace`, when given, gets the temporary's descriptor once every
    // byte is on disk; a non-empty answer cancels the write with that reason.
    using BeforeReplace = std::function<QString(int descriptor)>;
    static QString Write(const QString& path, const QByteArray& bytes,
                         QFileDevice::Permissions permissions = {},
                         const BeforeReplace& beforeReplace = {});
    // The same for the entry `name` of an open folder.
    static QString WriteIn(const OpenFolder& folder, const QString& name, const QByteArray& bytes,
                           QFileDevice::Permissions permissions = {},
                           const BeforeReplace& beforeReplace = {});
    // Whether `entry` is a temporary this writer made for the file `name`.
    static bool IsTemporaryOf(const QString& entry, const QString& name);
};

} // namespace HostKit
