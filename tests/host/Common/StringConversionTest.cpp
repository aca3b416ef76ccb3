/*
 * Checks conversion between wide text and UTF-8. Valid text must survive both directions, so one
 * table drives two tests. Invalid input must neither throw nor vanish but turn into U+FFFD, with
 * separate tests for bad bytes and bad wide values. Surrogate pairs in wide text are accepted and
 * joined, which makes that conversion one-way.
 */
#include "host/Common/StringConversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Rows must be valid on both sides, because each field serves once as input and once as expected
// result.
struct LosslessRow
{
    const char* name;
    std::wstring wide;
    std::string narrow;
};

// Rows print as their names in test listings.
void PrintTo(const LosslessRow& row, std::ostream* out)
{
    *out << row.name;
}

class StringConversionLossless : public testing::TestWithParam<LosslessRow>
{
};

TEST_P(StringConversionLossless, wideToUtf8)
{
    EXPECT_EQ(Common::ToSString(GetParam().wide), GetParam().narrow);
}

TEST_P(StringConversionLossless, utf8ToWide)
{
    EXPECT_EQ(Common::ToWString(GetParam().narrow), GetParam().wide);
}

// The rows sit at the edges of the UTF-8 forms: U+07FF is the last character in two bytes, DF BF,
// and U+10000 the first in four, F0 90 80 80. U+D7FF and U+E000 enclose the surrogates and must
// pass untouched. The NUL row gives its length 3 explicitly, since the literal would otherwise end
// after the 'a'.
const LosslessRow losslessRows[] = {
    {"empty", L"", ""},
    {"ascii", L"zentrova.history://", "zentrova.history://"},
    {"embeddedNul", std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
    {"latin", L"\u00DCbersicht",
     "\xC3\x9C"
     "bersicht"},
    {"lowestTwoByteForm", L"\u0080", "\xC2\x80"},
    {"highestTwoByteForm", L"\u07FF", "\xDF\xBF"},
    {"threeByteForms", L"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF"},
    {"besideTheSurrogates", L"\uD7FF\uE000", "\xED\x9F\xBF\xEE\x80\x80"},
    {"lowestAfterLeadED", L"\uD000", "\xED\x80\x80"},
    {"lowestFourByteForm", L"\U00010000", "\xF0\x90\x80\x80"},
    {"fourByteLeadF3", L"\U000FFFFF", "\xF3\xBF\xBF\xBF"},
    {"astral", L"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
};

INSTANTIATE_TEST_SUITE_P(Rows, StringConversionLossless, testing::ValuesIn(losslessRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct InvalidUtf8Row
{
    const char* name;
    std::string narrow;
    std::wstring wide;
};

// Rows print as their names in test listings.
void PrintTo(const InvalidUtf8Row& row, std::ostream* out)
{
    *out << row.name;
}

class StringConversionInvalidUtf8 : public testing::TestWithParam<InvalidUtf8Row>
{
};

// The count of replacements matters as well as their presence. E2 82 is a valid start cut short
// and gives one; in ED A0 80 the A0 may not follow ED, so each of the three bytes gives its own.
TEST_P(StringConversionInvalidUtf8, becomesReplacementCharacters)
{
    EXPECT_EQ(Common::ToWString(GetParam().narrow), GetParam().wide);
}

// One U+FFFD per maximal invalid subsequence, and the text after it survives.
const InvalidUtf8Row invalidUtf8Rows[] = {
    {"loneContinuation", "a\x80z", L"a\uFFFDz"},
    {"invalidLead", "\xFF\xFE", L"\uFFFD\uFFFD"},
    {"truncatedAtEnd", "a\xE2\x82", L"a\uFFFD"},
    {"truncatedBeforeAscii", "\xE2\x82z", L"\uFFFDz"},
    {"overlong", "\xC0\xAF", L"\uFFFD\uFFFD"},
    {"encodedSurrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
    {"beyondUnicode", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"overlongThreeByteForm", "\xE0\x9F\xBF", L"\uFFFD\uFFFD\uFFFD"},
    {"overlongFourByteForm", "\xF0\x8F\xBF\xBF", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
    // The first byte after each kind of lead, one past the highest it allows.
    {"pastTheRangeAfterC2", "\xC2\xC0", L"\uFFFD\uFFFD"},
    {"pastTheRangeAfterE0", "\xE0\xC0\x80", L"\uFFFD\uFFFD\uFFFD"},
    {"pastTheRangeAfterE1", "\xE1\xC0\x80", L"\uFFFD\uFFFD\uFFFD"},
    {"pastTheRangeAfterF0", "\xF0\xC0\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"pastTheRangeAfterF1", "\xF1\xC0\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

INSTANTIATE_TEST_SUITE_P(Rows, StringConversionInvalidUtf8, testing::ValuesIn(invalidUtf8Rows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringConversion, invalidWideValuesBecomeReplacementCharacters)
{
    // U+FFFD in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    std::wstring wide;
    // The values are appended through casts because a literal cannot name a surrogate or a value
    // beyond U+10FFFF. D800 is followed by a letter and DC00 by another low surrogate, so no two
    // neighbours form a pair.
    wide += wchar_t(0xD800);
    wide += L'a';
    wide += wchar_t(0xDC00);
    wide += wchar_t(0xDFFF);
    wide += wchar_t(0x110000);
    wide += wchar_t(-1);
    EXPECT_EQ(Common::ToSString(wide),
              replacement + "a" + replacement + replacement + replacement + replacement);
}

TEST(StringConversion, surrogatePairsJoinIntoOneCharacter)
{
    // The pair combines as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The other two pairs are the
    // extremes, U+10000 and U+10FFFF.
    const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDE00)};
    EXPECT_EQ(Common::ToSString(pair), "\xF0\x9F\x98\x80");
    const std::wstring lowest{wchar_t(0xD800), wchar_t(0xDC00)};
    EXPECT_EQ(Common::ToSString(lowest), "\xF0\x90\x80\x80");
    const std::wstring highest{wchar_t(0xDBFF), wchar_t(0xDFFF)};
    EXPECT_EQ(Common::ToSString(highest), "\xF4\x8F\xBF\xBF");
}

} // namespace
