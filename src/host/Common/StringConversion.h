#pragma once

#include "host/Common/CommonExport.h"

#include <string>

namespace Common {

// Lossless conversions between wide text and UTF-8. Invalid input bytes or
// lone surrogates become U+FFFD rather than being dropped silently.
COMMON_EXPORT std::string ToSString(const std::wstring& wide);
COMMON_EXPORT std::wstring ToWString(const std::string& narrow);

} // namespace Common
