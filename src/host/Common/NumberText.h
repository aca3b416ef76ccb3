#pragma once

#include "host/Common/CommonExport.h"

#include <cstdint>
#include <string>

namespace Common {

// Numbers as text for messages and menus: std::to_chars, which consults no
// locale and allocates nothing.
COMMON_EXPORT void AppendDecimal(std::wstring& text, std::uint32_t number);
COMMON_EXPORT std::wstring DecimalText(std::uint32_t number);
// "0x" and upper-case hex digits without leading zeros: 0x0, 0xB70001.
COMMON_EXPORT std::wstring HexText(std::uint32_t number);

} // namespace Common
