#pragma once

#include "host/Kit/HostKitExport.h"

#include <QString>

namespace HostKit {

// Which file a path names at one moment, without following a last link:
// compared before a save, so that a file put in a document's place, or a
// link, is never written over unasked.
class HOST_KIT_EXPORT FileIdentity
{
public:
    // Nothing: the path named no file.
    FileIdentity() = default;
    static FileIdentity Of(const QString& path);

    bool Exists() const;
    bool IsLink() const;
    bool IsRegularFile() const;
    // The same device and inode, and a link exactly when `other` was one.
    bool IsSameFile(const FileIdentity& other) const;
    // `descriptor` is open on this very file.
    bool IsOpenIn(int descriptor) const;
    quint64 LinkCount() const;
    uint Owner() const;
    uint Group() const;
    // Permission bits with set-user, set-group and sticky bits.
    uint Mode() const;

private:
    bool exists = false;
    bool link = false;
    bool regular = false;
    quint64 device = 0;
    quint64 inode = 0;
    quint64 links = 0;
    uint owner = 0;
    uint group = 0;
    uint mode = 0;
};

} // namespace HostKit
