#include "host/Common/StringConversion.h"

#include "host/Common/Utf8.h"

#include <cstdint>

namespace Common {

namespace {

bool IsHighSurrogate(char32_t value)
{
    return value >= 0xD800 && value <= 0xDBFF;
}

bool IsLowSurrogate(char32_t value)
{
    return value >= 0xDC00 && value <= 0xDFFF;
}

} // namespace

std::string ToSString(const std::wstring& wide)
{
    std::string narrow;
    narrow.reserve(wide.size());
    const std::size_t size = wide.size();
    for (std::size_t i = 0; i < size; ++i) {
        // Through uint32 so that a negative wchar_t is simply out of range.
        char32_t value = static_cast<std::uint32_t>(wide[i]);
        if (value < 0x80) {
            narrow += char(value);
            continue;
        }
        // Text that came from UTF-16 may still hold surrogate pairs; they
        // name one character, so they are joined rather than replaced.
        if (IsHighSurrogate(value) && i + 1 < size &&
            IsLowSurrogate(static_cast<std::uint32_t>(wide[i + 1]))) {
            const char32_t low = static_cast<std::uint32_t>(wide[++i]);
            value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
        }
        Utf8::Append(narrow, value);
    }
    return narrow;
}

std::wstring ToWString(const std::string& narrow)
{
    std::wstring wide;
    Utf8::Decode(narrow.data(), narrow.size(), wide, false);
    return wide;
}

} // namespace Common
