#include "host/Common/Utf8.h"

#include <cstdint>

namespace Common {
namespace Utf8 {

namespace {

// The lead byte fixes the length and the allowed range of the first
// continuation byte; the narrowed ranges exclude overlong forms, surrogates
// and values beyond U+10FFFF.
struct LeadInfo
{
    int length;
    char32_t bits;
    unsigned char low;
    unsigned char high;
};

LeadInfo Lead(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, char32_t(byte & 0x1F), 0x80, 0xBF};
    if (byte == 0xE0)
        return {3, char32_t(byte & 0x0F), 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, char32_t(byte & 0x0F), 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3, char32_t(byte & 0x0F), 0x80, 0xBF};
    if (byte == 0xF0)
        return {4, char32_t(byte & 0x07), 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4, char32_t(byte & 0x07), 0x80, 0xBF};
    if (byte == 0xF4)
        return {4, char32_t(byte & 0x07), 0x80, 0x8F};
    return {0, 0, 0, 0};
}

bool IsHighSurrogate(char32_t value)
{
    return value >= 0xD800 && value <= 0xDBFF;
}

bool IsLowSurrogate(char32_t value)
{
    return value >= 0xDC00 && value <= 0xDFFF;
}

std::string EncodeMixed(const wchar_t* wide, std::size_t size)
{
    std::string narrow;
    narrow.reserve(size + size / 2);
    for (std::size_t i = 0; i < size; ++i) {
        // Through uint32 so that a negative wchar_t is simply out of range.
        char32_t value = static_cast<std::uint32_t>(wide[i]);
        // Text that came from UTF-16 may still hold surrogate pairs; they
        // name one character, so they are joined rather than replaced.
        if (IsHighSurrogate(value) && i + 1 < size &&
            IsLowSurrogate(static_cast<std::uint32_t>(wide[i + 1]))) {
            const char32_t low = static_cast<std::uint32_t>(wide[++i]);
            value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
        }
        Append(narrow, value);
    }
    return narrow;
}

} // namespace

std::string Encode(const wchar_t* wide, std::size_t size)
{
    // Most text is ASCII: one allocation and a plain copy.
    std::string narrow(size, '\0');
    if (!NarrowAscii(wide, size, &narrow[0]))
        return EncodeMixed(wide, size);
    return narrow;
}

char32_t Next(const unsigned char* bytes, std::size_t size, std::size_t& index, bool& valid)
{
    const unsigned char first = bytes[index++];
    if (first < 0x80)
        return first;
    LeadInfo lead = Lead(first);
    if (lead.length == 0) {
        valid = false;
        return Replacement;
    }
    char32_t codePoint = lead.bits;
    for (int k = 1; k < lead.length; ++k) {
        if (index >= size || bytes[index] < lead.low || bytes[index] > lead.high) {
            valid = false;
            return Replacement;
        }
        codePoint = (codePoint << 6) | (bytes[index++] & 0x3F);
        lead.low = 0x80;
        lead.high = 0xBF;
    }
    return codePoint;
}

void Append(std::string& out, char32_t codePoint)
{
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = Replacement;
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

// Each byte yields at most one character, so the text is sized once for the
// most it can take and cut back to what was decoded; characters are then
// written through a pointer instead of appended one by one.
bool Decode(const char* bytes, std::size_t size, std::wstring& out, bool strict)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    const std::size_t start = out.size();
    out.resize(start + size);
    wchar_t* const first = &out[0];
    wchar_t* target = first + start;
    std::size_t index = 0;
    bool complete = true;
    while (index < size) {
        if (data[index] < 0x80) {
            *target++ = wchar_t(data[index++]);
            continue;
        }
        bool valid = true;
        const char32_t codePoint = Next(data, size, index, valid);
        if (!valid && strict) {
            complete = false;
            break;
        }
        *target++ = wchar_t(codePoint);
    }
    out.resize(std::size_t(target - first));
    return complete;
}

} // namespace Utf8
} // namespace Common
