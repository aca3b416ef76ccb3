/*
 * Checks decimal and hex rendering of 32-bit numbers from zero to the largest value, and that
 * appending leaves the existing text in place.
 */
#include "host/Common/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct NumberCase
{
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* row;
    std::uint32_t number;
    const wchar_t* decimal;
    const wchar_t* hex;
};

class NumberText : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberText, writesDecimalAndHexDigits)
{
    EXPECT_EQ(Common::DecimalText(GetParam().number), GetParam().decimal);
    EXPECT_EQ(Common::HexText(GetParam().number), GetParam().hex);
}

// The table entry is 183 * 65536 + 1 = 11993089, and hex digits come out in upper case without
// leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberText,
    testing::Values(NumberCase{"zero", 0, L"0", L"0x0"}, NumberCase{"oneDigit", 9, L"9", L"0x9"},
                    NumberCase{"carries", 10, L"10", L"0xA"},
                    NumberCase{"tableEntry", 0xB70001, L"11993089", L"0xB70001"},
                    NumberCase{"largest", 4294967295u, L"4294967295", L"0xFFFFFFFF"}),
    [](const auto& info) { return std::string(info.param.row); });

TEST(NumberTextAppend, keepsWhatIsThere)
{
    std::wstring text = L"&";
    Common::AppendDecimal(text, 10);
    EXPECT_EQ(text, L"&10");
}

} // namespace
