#include "host/Common/CfxFormat.h"

#include "host/Common/NumberText.h"

#include <utility>

namespace Common {

namespace {

constexpr int MaxArguments = 9;

} // namespace

CfxFormat::CfxFormat(std::wstring pattern) : pattern(std::move(pattern)) {}

// Values beyond the ninth have no placeholder to fill and are dropped.
CfxFormat& CfxFormat::operator<<(std::uint32_t number)
{
    if (argumentCount < MaxArguments)
        arguments[argumentCount++] = DecimalText(number);
    return *this;
}

CfxFormat& CfxFormat::operator<<(const std::wstring& text)
{
    if (argumentCount < MaxArguments)
        arguments[argumentCount++] = text;
    return *this;
}

CfxFormat& CfxFormat::operator<<(const wchar_t* text)
{
    return *this << (text ? std::wstring(text) : std::wstring());
}

// A placeholder whose value has not been given yet stays as written, so a
// missing argument shows up in the text instead of vanishing.
std::wstring CfxFormat::str() const
{
    std::wstring result;
    std::size_t extra = 0;
    for (int i = 0; i < argumentCount; ++i)
        extra += arguments[i].size();
    result.reserve(pattern.size() + extra);
    const std::size_t size = pattern.size();
    for (std::size_t i = 0; i < size; ++i) {
        const wchar_t c = pattern[i];
        if (c == L'%' && i + 1 < size && pattern[i + 1] >= L'1' && pattern[i + 1] <= L'9') {
            const int index = pattern[i + 1] - L'1';
            if (index < argumentCount) {
                result += arguments[index];
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

CfxFormat::operator std::wstring() const
{
    return str();
}

} // namespace Common
