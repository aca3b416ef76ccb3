/*
 * Checks the formatter that replaces %1 to %9 in a wide template with values streamed in by <<.
 * The first value fills each %1, the second each %2, whatever their order in the template. The
 * result is read through str() or by conversion to std::wstring.
 */
#include "host/Common/CfxFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CfxFormat, fillsNumbersAndTextInOrder)
{
    const std::wstring text = Common::CfxFormat(L"&%1 %2") << 1u << L"my file.txt";
    EXPECT_EQ(text, L"&1 my file.txt");
}

TEST(CfxFormat, writesNumbersInDecimal)
{
    EXPECT_EQ((Common::CfxFormat(L"%1|%2|%3") << 0u << 10u << 4294967295u).str(),
              L"0|10|4294967295");
}

TEST(CfxFormat, placeholdersMayComeInAnyOrderAndRepeat)
{
    EXPECT_EQ((Common::CfxFormat(L"%2-%1-%2") << L"a" << std::wstring(L"b")).str(), L"b-a-b");
}

TEST(CfxFormat, insertedTextIsNotScannedAgain)
{
    EXPECT_EQ((Common::CfxFormat(L"%1 %2") << L"%2" << L"x").str(), L"%2 x");
}

TEST(CfxFormat, keepsWideTextUnchanged)
{
    const std::wstring name = L"\u00DCbersicht \u65E5\u672C \U0001F600.odt";
    EXPECT_EQ((Common::CfxFormat(L"&%1 %2") << 10u << name).str(), L"&10 " + name);
}

TEST(CfxFormat, unfilledPlaceholdersAndOtherPercentsStay)
{
    EXPECT_EQ((Common::CfxFormat(L"%1 %2 100% %0 %") << 7u).str(), L"7 %2 100% %0 %");
}

TEST(CfxFormat, ninePlaceholdersAtMost)
{
    // %10 is read as %1 followed by a 0, so the parts are 1, 9 and 10, giving 1910. The tenth
    // value has no placeholder and is dropped.
    Common::CfxFormat numbers(L"%1%9%10");
    Common::CfxFormat texts(L"%1%9%10");
    for (std::uint32_t i = 1; i <= 10; ++i) {
        numbers << i;
        texts << std::to_wstring(i);
    }
    EXPECT_EQ(numbers.str(), L"1910");
    EXPECT_EQ(texts.str(), L"1910");
}

} // namespace
