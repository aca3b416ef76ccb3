#pragma once

#include "host/Common/CommonExport.h"

#include <optional>
#include <string>

namespace Common {

class URI;

// A local file-system path. The two-string form joins a directory and a
// name; either may be empty.
class COMMON_EXPORT Path
{
public:
    Path();
    Path(std::wstring directory, std::wstring name);
    Path(const Path& other);
    Path(Path&& other) noexcept;
    Path& operator=(const Path& other);
    Path& operator=(Path&& other) noexcept;
    ~Path();

    const std::wstring& AsString() const;
    bool IsEmpty() const;
    // The last component, e.g. the file name of a document path.
    std::wstring GetFileName() const;
    // True when this path lies inside `other`, deciding by whole components
    // after normalisation ("/tmpx/a" is not inside "/tmp"; a path lies
    // inside itself).
    bool IsSubPathOf(const Path& other) const;

private:
    std::wstring text;
};

// The local path of a file URI; throws Common::Exception for any other URI.
COMMON_EXPORT Path PathFromURI(const URI& uri);
// Whether PathFromURI gives a path for `uri`, found without building it.
COMMON_EXPORT bool IsLocalFileURI(const URI& uri);
// The file name of the path PathFromURI gives for `uri`, or nothing where it
// gives none: the path is decoded once and not kept.
COMMON_EXPORT std::optional<std::wstring> LocalFileNameOf(const URI& uri);
// The file URI of an absolute local path; throws Common::Exception for a
// relative or empty path.
COMMON_EXPORT URI URIFromPath(const Path& path);

} // namespace Common
