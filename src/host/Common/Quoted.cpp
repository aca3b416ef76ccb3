#include "host/Common/Quoted.h"

#include "host/Common/StringConversion.h"

namespace Common {

namespace {

constexpr std::size_t QuotedLimit = 512;

std::wstring Enclose(const std::wstring& shown, bool cut)
{
    return L"\"" + shown + (cut ? L"...\"" : L"\"");
}

} // namespace

std::wstring Quoted(const std::string& text)
{
    const bool cut = text.size() > QuotedLimit;
    return Enclose(ToWString(cut ? text.substr(0, QuotedLimit) : text), cut);
}

// Through the narrow form, so that what the message shows is valid text.
std::wstring Quoted(const std::wstring& text)
{
    const bool cut = text.size() > QuotedLimit;
    return Enclose(ToWString(ToSString(cut ? text.substr(0, QuotedLimit) : text)), cut);
}

} // namespace Common
