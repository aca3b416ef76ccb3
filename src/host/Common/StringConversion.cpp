#include "host/Common/StringConversion.h"

#include "host/Common/Utf8.h"

namespace Common {

std::string ToSString(const std::wstring& wide)
{
    return Utf8::Encode(wide.data(), wide.size());
}

std::wstring ToWString(const std::string& narrow)
{
    std::wstring wide;
    Utf8::Decode(narrow.data(), narrow.size(), wide, false);
    return wide;
}

} // namespace Common
