#pragma once

#include "host/Common/CommonExport.h"

#include <cstdint>
#include <string>

namespace Common {

// Fills the numbered placeholders %1, %2, ... of a pattern in order, one per
// <<. Placeholders are replaced in the pattern only: text inserted earlier is
// never scanned again, so a value containing "%2" stays as it is.
class COMMON_EXPORT CfxFormat
{
public:
    explicit CfxFormat(std::wstring pattern);

    CfxFormat& operator<<(std::uint32_t number);
    CfxFormat& operator<<(const std::wstring& text);
    CfxFormat& operator<<(const wchar_t* text);

    std::wstring str() const;
    operator std::wstring() const;

private:
    std::wstring pattern;
    std::wstring arguments[9];
    int argumentCount = 0;
};

} // namespace Common
