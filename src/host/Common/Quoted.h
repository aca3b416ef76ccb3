#pragma once

#include "host/Common/CommonExport.h"

#include <string>

namespace Common {

// A text in double quotes for a message that names it; beyond 512
// characters it is cut short with "...", so that a hostile megabyte does
// not become the message.
COMMON_EXPORT std::wstring Quoted(const std::string& text);
COMMON_EXPORT std::wstring Quoted(const std::wstring& text);

} // namespace Common
