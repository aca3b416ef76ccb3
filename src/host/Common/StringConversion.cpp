#include "host/Common/StringConversion.h"

#include "host/Common/Utf8.h"

namespace Common {

std::string ToSString(const std::wstring& wide)
{
    return Utf8::Encode(wide.data(), wide.size());
}

std::wstring ToWString(const std::string& narrow)
{
    // Most text is ASCII (every normal URI is): widened in one branch-free
    // pass, which the decoder's per-byte test made several times slower.
    std::wstring wide(narrow.size(), L'\0');
    if (Utf8::WidenAscii(narrow.data(), narrow.size(), &wide[0]))
        return wide;
    wide.clear();
    Utf8::Decode(narrow.data(), narrow.size(), wide, false);
    return wide;
}

} // namespace Common
