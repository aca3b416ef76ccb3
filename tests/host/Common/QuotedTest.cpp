/*
 * Checks that narrow and wide text come back as wide text in double quotes, shortened when too
 * long.
 */
#include "host/Common/Quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Quoted, putsTheTextInDoubleQuotes)
{
    EXPECT_EQ(Common::Quoted(std::string("a b.txt")), L"\"a b.txt\"");
    EXPECT_EQ(Common::Quoted(std::wstring(L"\u00FCber")), L"\"\u00FCber\"");
}

TEST(Quoted, cutsALongTextShortAfter512Characters)
{
    // The limit counts the text alone: 512 characters stay whole, while 513 lose the last and gain
    // "..." before the closing quote.
    EXPECT_EQ(Common::Quoted(std::string(512, 'x')), L"\"" + std::wstring(512, L'x') + L"\"");
    EXPECT_EQ(Common::Quoted(std::string(513, 'x')), L"\"" + std::wstring(512, L'x') + L"...\"");
    EXPECT_EQ(Common::Quoted(std::wstring(512, L'y')), L"\"" + std::wstring(512, L'y') + L"\"");
    EXPECT_EQ(Common::Quoted(std::wstring(100000, L'y')),
              L"\"" + std::wstring(512, L'y') + L"...\"");
}

} // namespace
