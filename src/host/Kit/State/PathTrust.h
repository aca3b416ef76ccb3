#pragma once

#include "host/Kit/HostKitExport.h"

#include <QString>

struct stat;

namespace HostKit {

// Whether a place on disk may hold what only this user should read or
// change: it must belong to the user, and no one else may write to it.
class HOST_KIT_EXPORT PathTrust
{
public:
    // Empty when `folder` (links followed) is such a folder, otherwise why
    // it is not, for the user.
    static QString FolderProblem(const QString& folder);
    // The same for a file that is open, by its status.
    static QString FileProblem(const QString& path, const struct stat& status);
    // Creates `folder` and any missing parents; the folder itself is made
    // readable by its owner only. Empty on success, otherwise why not.
    static QString MakePrivateFolder(const QString& folder);
};

} // namespace HostKit
