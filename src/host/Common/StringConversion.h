#pragma once

#include "host/Common/CommonExport.h"

#include <string>

namespace Common {

// Conversions between wide text and UTF-8, lossless for valid text. Invalid
// UTF-8 sequences and lone surrogates become U+FFFD, one per maximal invalid
// sequence, rather than being dropped silently.
COMMON_EXPORT std::string ToSString(const std::wstring& wide);
COMMON_EXPORT std::wstring ToWString(const std::string& narrow);

} // namespace Common
