/*
 * Writes 32-bit numbers as wide text, with the decimal and hex forms sharing one digit routine
 * that appends to the caller's string.
 */
#include "host/Common/NumberText.h"

#include <cctype>
#include <charconv>

namespace Common {

namespace {

// The longest a 32-bit number gets: ten decimal or eight hex digits.
constexpr int DigitsCapacity = 10;

void AppendDigits(std::wstring& text, std::uint32_t number, int base, bool upperCase)
{
    char digits[DigitsCapacity];
    // The error code is not looked at because the buffer fits any 32-bit number in base 10 or 16;
    // a smaller base would need more room.
    const auto end = std::to_chars(digits, digits + DigitsCapacity, number, base).ptr;
    // std::to_chars writes hex letters in lower case, hence the conversion.
    for (const char* digit = digits; digit != end; ++digit)
        text += static_cast<wchar_t>(upperCase ? std::toupper(*digit) : *digit);
}

} // namespace

void AppendDecimal(std::wstring& text, std::uint32_t number)
{
    AppendDigits(text, number, 10, false);
}

std::wstring DecimalText(std::uint32_t number)
{
    std::wstring text;
    AppendDecimal(text, number);
    return text;
}

std::wstring HexText(std::uint32_t number)
{
    std::wstring text = L"0x";
    AppendDigits(text, number, 16, true);
    return text;
}

} // namespace Common
