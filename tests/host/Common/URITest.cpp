/*
 * Checks that a URI is brought into one normal form when it is built, and that comparison,
 * ordering and scheme queries work on that form. A table pairs raw inputs with their normal text
 * and drives two tests: one for the result, one for its stability when read again. The remaining
 * tests cover narrow input, invalid bytes, sets of URIs and null pointers.
 */
#include "host/Common/URI.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

// The input is wide and may be in any spelling; the expected text is plain ASCII, since everything
// else ends up percent-encoded.
struct NormalFormRow
{
    const char* name;
    std::wstring input;
    std::string expected;
};

// Rows print as their names in test listings.
void PrintTo(const NormalFormRow& row, std::ostream* out)
{
    *out << row.name;
}

class URINormalForm : public testing::TestWithParam<NormalFormRow>
{
};

TEST_P(URINormalForm, wideTextGivesNormalText)
{
    EXPECT_EQ(Common::URI(GetParam().input, true).toString(), GetParam().expected);
}

// Normalising twice must change nothing; otherwise a URI stored as text and read back would no
// longer equal the original.
TEST_P(URINormalForm, normalTextStaysAsItIs)
{
    const Common::URI once(GetParam().input, true);
    EXPECT_EQ(Common::URI(once.toString(), true), once);
}

// For file URIs needless escapes are decoded before dot segments are removed, so "/tmp/%2E%2E/a"
// becomes "/a", while %2F stays because a decoded slash would split a name. Other schemes decode
// less: %7e becomes '~', but %21 stays escaped. A stray percent stops decoding: turning %31 into 1
// in "%4%31" would create "%41", which the next pass would read as 'A'. Likewise "%41:b c" is not
// decoded, because "A:b" would suddenly have a scheme.
const NormalFormRow normalFormRows[] = {
    {"historyStore", L"zentrova.history://", "zentrova.history://"},
    {"schemeInUpperCase", L"ZENTROVA.History://", "zentrova.history://"},
    {"plainFile", L"file:///tmp/a.txt", "file:///tmp/a.txt"},
    {"fileSchemeInUpperCase", L"FILE:///tmp/a.txt", "file:///tmp/a.txt"},
    {"localhostDropped", L"file://LocalHost/tmp/a.txt", "file:///tmp/a.txt"},
    {"missingAuthority", L"file:/tmp/a.txt", "file:///tmp/a.txt"},
    {"spaceEncoded", L"file:///tmp/my file.txt", "file:///tmp/my%20file.txt"},
    {"encodedSpaceKept", L"file:///tmp/my%20file.txt", "file:///tmp/my%20file.txt"},
    {"needlessEscapeDecoded", L"file:///tmp/%41b%3b", "file:///tmp/Ab;"},
    {"escapeDigitsUpperCase", L"file:///tmp/%e2%82%ac", "file:///tmp/%E2%82%AC"},
    {"nonAsciiEncodedAsUtf8", L"file:///tmp/\u20AC \u00FC.txt",
     "file:///tmp/%E2%82%AC%20%C3%BC.txt"},
    {"astralCharacter", L"file:///tmp/\U0001F600", "file:///tmp/%F0%9F%98%80"},
    {"dotSegmentsAndRepeatedSeparators", L"file:///tmp//a/./b/../c", "file:///tmp/a/c"},
    {"dotDotAtRootStaysAtRoot", L"file:///../a", "file:///a"},
    {"encodedDotSegment", L"file:///tmp/%2E%2E/a", "file:///a"},
    {"encodedSlashKept", L"file:///tmp/a%2fb", "file:///tmp/a%2Fb"},
    {"fragmentKept", L"file:///tmp/a.txt#part two", "file:///tmp/a.txt#part%20two"},
    {"strayPercentKeptVisible", L"file:///tmp/100%", "file:///tmp/100%"},
    {"strayPercentStopsDecoding", L"file:///tmp/%4%31", "file:///tmp/%4%31"},
    {"strayPercentInQueryKeepsPathNormal", L"file:////tmp/./a?100%", "file:///tmp/a?100%"},
    {"otherSchemeKeepsReservedEscapes", L"http://example.com/a%2fb%7e",
     "http://example.com/a%2Fb~"},
    {"otherSchemeEncodesSpace", L"http://example.com/a b", "http://example.com/a%20b"},
    {"otherSchemeKeepsTheCaseOfItsPath", L"http://example.com/A b", "http://example.com/A%20b"},
    {"noSchemeIsNotDecoded", L"%41:b c", "%41:b%20c"},
    {"dotDotAtEnd", L"file:///tmp/a/..", "file:///tmp/"},
    {"dotAtEnd", L"file:///tmp/.", "file:///tmp/"},
    {"repeatedSeparatorAfterRoot", L"file:////tmp/a", "file:///tmp/a"},
    {"hiddenFileKept", L"file:///home/ana/.profile", "file:///home/ana/.profile"},
    {"lowerCaseEscapeOfSpace", L"file:///tmp/a%2ab%2fc", "file:///tmp/a*b%2Fc"},
    {"lettersAndDigitsToTheEndsOfTheirRanges", L"file:///AZaz09/%5A%7a%39", "file:///AZaz09/Zz9"},
    {"otherSchemeKeepsEscapedDelimiters", L"http://example.com/a%21b%2bc%3ad",
     "http://example.com/a%21b%2Bc%3Ad"},
    {"percentBeforeNonHexIsStray", L"file:///tmp/%G1%:0", "file:///tmp/%G1%:0"},
    {"needlessUpperCaseEscapeDecoded", L"file:///tmp/%7E", "file:///tmp/~"},
    {"rootlessPathKeepsItsSegmentsRelative", L"file:a/./b", "file:a/b"},
    {"schemeWithOnlyACapitalA", L"Ab://x", "ab://x"},
    {"schemeMustStartWithALetter", L"1ab:%41 c", "1ab:%41%20c"},
    {"empty", L"", ""},
    {"schemeStartingWithLowerCaseA", L"aB:x", "ab:x"},
    {"schemeEndingInCapitalZ", L"abZ://x", "abz://x"},
    {"singleLetterScheme", L"C:x y", "c:x%20y"},
    {"noSchemeAndNothingLiteral", L"\u65E5\u672C", "%E6%97%A5%E6%9C%AC"},
    {"escapeStartingWithZero", L"file:///tmp/%0a%41", "file:///tmp/%0AA"},
    {"escapeWithLowerCaseFirstDigit", L"file:///tmp/%e9.txt", "file:///tmp/%E9.txt"},
    {"escapeWithLowerCaseSecondDigit", L"file:///tmp/%Ea1.txt", "file:///tmp/%EA1.txt"},
    {"spaceRightAfterAnEscape", L"file:///tmp/a%20 b", "file:///tmp/a%20%20b"},
    {"nonAsciiNameAtTheRoot", L"file:///\u00FC", "file:///%C3%BC"},
    {"repeatedSeparatorAsTheWholePath", L"file:////", "file:///"},
    {"dotSegmentBeforeTheName", L"file:///tmp/./ab.txt", "file:///tmp/ab.txt"},
    {"dotDotAfterAHiddenFolder", L"file:///home/.a/../b", "file:///home/b"},
    {"rootlessPathLosesRepeatedSeparators", L"file:a//b", "file:a/b"},
    {"rootlessPathKeepsLeadingDotDots", L"file:../a/./b", "file:../a/b"},
    {"queryAndFragmentKeepTheirCase", L"file:///tmp/a.txt?Q=1#Part Two",
     "file:///tmp/a.txt?Q=1#Part%20Two"},
};

INSTANTIATE_TEST_SUITE_P(Rows, URINormalForm, testing::ValuesIn(normalFormRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(URI, narrowTextIsReadAsUtf8)
{
    // Wide and narrow spellings must meet in the same object: C3 BC is U+00FC in UTF-8.
    EXPECT_EQ(Common::URI("file:///tmp/\xC3\xBC.txt", true),
              Common::URI(L"file:///tmp/\u00FC.txt", true));
}

TEST(URI, invalidUtf8BytesAreEncodedNotLost)
{
    EXPECT_EQ(Common::URI(std::string("file:///tmp/\xFF\x00z", 15), true).toString(),
              "file:///tmp/%FF%00z");
}

TEST(URI, spellingsOfOneDocumentCompareEqual)
{
    // The two differ in the case of the scheme, the host, a doubled separator and the escaped
    // space, none of which changes the document.
    EXPECT_EQ(Common::URI(L"file:///tmp/my file.txt", true),
              Common::URI("FILE://localhost/tmp//my%20file.txt", true));
    // The case of the path does matter, so names differing in it are separate documents.
    EXPECT_NE(Common::URI(L"file:///tmp/a.txt", true), Common::URI(L"file:///tmp/A.txt", true));
}

TEST(URI, schemeAndKind)
{
    const Common::URI file(L"FILE:///tmp/a", true);
    const Common::URI history(L"zentrova.history://", true);
    // A bare path has no scheme and is therefore not a file URI, even though it looks like a local
    // file.
    const Common::URI noScheme(L"/tmp/a", true);
    EXPECT_EQ(file.GetScheme(), "file");
    EXPECT_TRUE(file.IsFile());
    EXPECT_EQ(history.GetScheme(), "zentrova.history");
    EXPECT_FALSE(history.IsFile());
    EXPECT_FALSE(Common::URI(L"http://example.com/", true).IsFile());
    EXPECT_EQ(noScheme.GetScheme(), "");
    EXPECT_FALSE(noScheme.IsFile());
    EXPECT_TRUE(Common::URI().IsEmpty());
}

TEST(URI, setOfURIsHoldsEachDocumentOnce)
{
    // Ordering has to agree with equality: the second and third entries differ in the case of the
    // scheme and must collapse into one.
    const std::set<Common::URI> uris{Common::URI(L"file:///tmp/b", true),
                                     Common::URI(L"file:///tmp/a", true),
                                     Common::URI("FILE:///tmp/a", true)};
    EXPECT_EQ(uris.size(), 2u);
    // The lookup uses yet another spelling, with a doubled separator, and must find the same
    // element.
    EXPECT_EQ(uris.count(Common::URI("file:///tmp//a", true)), 1u);
    EXPECT_EQ(uris.begin()->toString(), "file:///tmp/a");
}

TEST(URI, nullTextIsEmpty)
{
    // The casts choose the overload, as a bare nullptr would fit both pointer types. Null is
    // accepted and treated like empty text.
    EXPECT_TRUE(Common::URI(static_cast<const char*>(nullptr), true).IsEmpty());
    EXPECT_TRUE(Common::URI(static_cast<const wchar_t*>(nullptr), true).IsEmpty());
}

} // namespace
