#pragma once

#include "host/Kit/HostKitExport.h"

#include <QString>

struct stat;

namespace HostKit {

class OpenFolder;

// Whether a place on disk may hold what only this user should read or
// change: it must belong to the user, no one else may write to it, and no
// one else may replace it or any folder above it.
class HOST_KIT_EXPORT PathTrust
{
public:
    // Empty when `folder` (links followed) is such a folder, otherwise why
    // it is not, for the user.
    static QString FolderProblem(const QString& folder);
    // The same for a folder that is open: the folders checked above it are
    // the ones it really hangs from, whatever its path now names.
    static QString OpenFolderProblem(const OpenFolder& folder);
    // The same for a file, by its status.
    static QString FileProblem(const QString& path, const struct stat& status);
    // Creates `folder` and any missing parents, each readable by its owner
    // only whatever the umask. Empty on success, otherwise why not.
    static QString MakePrivateFolder(const QString& folder);
};

} // namespace HostKit
