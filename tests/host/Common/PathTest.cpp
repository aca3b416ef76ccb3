/*
 * Checks conversion between file paths and file URIs in both directions, the errors for URIs that
 * name no usable local path, and joining, naming and containment of paths. Most tests are driven
 * by tables: a row struct holds input and expectation, a fixture receives one row per run, and the
 * row's name becomes the test's name. The round-trip table feeds two tests, so a row added there
 * must hold both ways. The containment rows compare paths as text and do not need the folders to
 * exist.
 */
#include "host/Common/Path.h"
#include "host/Common/Exception.h"
#include "host/Common/URI.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Both sides must be in their final spelling, since each is the expected result of converting the
// other. A URI with a needless escape such as %41 could not come back the same way.
struct RoundTripRow
{
    const char* name;
    std::wstring path;
    std::string uri;
};

// Rows print as their names in test listings.
void PrintTo(const RoundTripRow& row, std::ostream* out)
{
    *out << row.name;
}

class PathRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(PathRoundTrip, pathGivesItsFileURI)
{
    // With an empty file name the first argument is the whole path, and a trailing separator in it
    // is kept.
    const Common::Path path(GetParam().path, L"");
    EXPECT_EQ(Common::URIFromPath(path).toString(), GetParam().uri);
}

// The reverse direction also ties the predicate to the conversion: a URI that yields a path must
// be reported as a local file URI.
TEST_P(PathRoundTrip, fileURIGivesItsPath)
{
    const Common::URI uri(GetParam().uri, true);
    EXPECT_EQ(Common::PathFromURI(uri).AsString(), GetParam().path);
    EXPECT_TRUE(Common::IsLocalFileURI(uri));
}

// Characters with a meaning in URIs are escaped, so "100% done" gives "100%25%20done" and '#'
// gives %23, while ';', '=', '&' and '+' stay literal. Other characters are escaped byte by byte
// from their UTF-8 form: U+00FC is C3 BC and becomes %C3%BC. The last rows sit where the UTF-8
// length or lead byte changes, for example U+0800, the first character that needs three bytes, E0
// A0 80.
const RoundTripRow roundTripRows[] = {
    {"plain", L"/tmp/a.txt", "file:///tmp/a.txt"},
    {"root", L"/", "file:///"},
    {"directory", L"/tmp/dir/", "file:///tmp/dir/"},
    {"spaces", L"/tmp/my file.txt", "file:///tmp/my%20file.txt"},
    {"percentInName", L"/tmp/100% done.txt", "file:///tmp/100%25%20done.txt"},
    {"uriDelimitersInName", L"/tmp/a#b?c[1].txt", "file:///tmp/a%23b%3Fc%5B1%5D.txt"},
    {"subDelimitersStayLiteral", L"/tmp/a;b=c&d+e,f(1)!.txt", "file:///tmp/a;b=c&d+e,f(1)!.txt"},
    {"latin", L"/home/j\u00FCrgen/\u00DCbersicht.odt",
     "file:///home/j%C3%BCrgen/%C3%9Cbersicht.odt"},
    {"cjk", L"/tmp/\u65E5\u672C\u8A9E.txt", "file:///tmp/%E6%97%A5%E6%9C%AC%E8%AA%9E.txt"},
    {"astral", L"/tmp/\U0001F600.txt", "file:///tmp/%F0%9F%98%80.txt"},
    {"escapeLast", L"/tmp/a ", "file:///tmp/a%20"},
    {"escapesBackToBack", L"/tmp/  %", "file:///tmp/%20%20%25"},
    {"asciiAfterUnicode", L"/tmp/\u00FC/a b/c.txt", "file:///tmp/%C3%BC/a%20b/c.txt"},
    {"firstThreeByteCharacter", L"/tmp/\u0800", "file:///tmp/%E0%A0%80"},
    {"threeByteLeadE1", L"/tmp/\u1000", "file:///tmp/%E1%80%80"},
    {"fourByteLeadF1", L"/tmp/\U00040000", "file:///tmp/%F1%80%80%80"},
};

// The generator's result must be unique within the suite and hold just letters, digits or
// underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Rows, PathRoundTrip, testing::ValuesIn(roundTripRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The problem is a fragment looked for inside the error message, so the wording around it may
// change without breaking a row.
struct BadURIRow
{
    const char* name;
    std::string uri;
    std::string problem;
};

// Rows print as their names in test listings.
void PrintTo(const BadURIRow& row, std::ostream* out)
{
    *out << row.name;
}

class PathFromBadURI : public testing::TestWithParam<BadURIRow>
{
};

TEST_P(PathFromBadURI, failsNamingTheURIAndTheProblem)
{
    const Common::URI uri(GetParam().uri, true);
    // The predicate must say no for the same URIs that make the conversion throw, so callers can
    // ask first instead of catching.
    EXPECT_FALSE(Common::IsLocalFileURI(uri));
    try {
        Common::PathFromURI(uri);
        // Reached when nothing was thrown; FAIL records the failure and returns from the test.
        FAIL() << "no exception for " << uri.toString();
    } catch (const Common::Exception& e) {
        const std::string message = e.what();
        // The message is expected to quote the normal text of the URI, not the row's input,
        // because the two can differ in spelling.
        EXPECT_NE(message.find("\"" + uri.toString() + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

// The query ends the path, so in "bad%4?1" the escape has a single digit and the 1 does not
// complete it. When a path has both invalid UTF-8 and a broken escape, as in "%FF/bad%zz", the
// escape is the problem reported. An encoded slash is refused because decoding "a%2F..%2Fb" would
// turn one component into three, one of them "..".
const BadURIRow badURIRows[] = {
    {"otherScheme", "http://example.com/a.txt", "is not a file URI"},
    {"historyStore", "zentrova.history://", "is not a file URI"},
    {"noScheme", "/tmp/a.txt", "is not a file URI"},
    {"empty", "", "is not a file URI"},
    {"percentWithoutDigits", "file:///tmp/bad%zz", "no valid escape"},
    {"percentAtEnd", "file:///tmp/bad%4", "no valid escape"},
    {"percentCutByQuery", "file:///tmp/bad%4?1", "no valid escape"},
    {"percentWithOneBadDigit", "file:///tmp/bad%4z", "no valid escape"},
    {"badEscapeAfterUnicode", "file:///tmp/%C3%BC/bad%zz", "no valid escape"},
    {"badEscapeAfterBadUtf8", "file:///tmp/%FF/bad%zz", "no valid escape"},
    {"encodedNul", "file:///tmp/a%00b", "NUL"},
    {"bytesThatAreNotUtf8", "file:///tmp/%FF.txt", "UTF-8"},
    {"loneContinuationByte", "file:///tmp/%80.txt", "UTF-8"},
    {"sequenceCutShort", "file:///tmp/%C3.txt", "UTF-8"},
    {"encodedSurrogate", "file:///tmp/%ED%A0%80", "UTF-8"},
    {"encodedSlash", "file:///tmp/a%2F..%2Fb", "encoded '/'"},
    {"remoteHost", "file://server/share/a.txt", "another host"},
    {"noPath", "file://", "has no path"},
    {"onlyFragment", "file://#x", "has no path"},
    {"onlyQuery", "file://?x", "has no path"},
    {"rootlessPath", "file:a.txt", "absolute"},
    {"rootlessPathWithAFolder", "file:a/b.txt", "absolute"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PathFromBadURI, testing::ValuesIn(badURIRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Both orders matter: after '#' a '?' belongs to the fragment, so "#top?x=1" has no query, and the
// path must still end at the first of the two delimiters.
TEST(PathFromURI, ignoresQueryAndFragment)
{
    EXPECT_EQ(Common::PathFromURI(Common::URI("file:///tmp/a.txt?x=1#top", true)).AsString(),
              L"/tmp/a.txt");
    EXPECT_EQ(Common::PathFromURI(Common::URI("file:///tmp/a.txt#top?x=1", true)).AsString(),
              L"/tmp/a.txt");
}

TEST(URIFromPath, refusesPathsWithoutARoot)
{
    // An empty path, a bare relative path and one starting with "./" all lack the leading
    // separator that a file URI needs.
    for (const wchar_t* text : {L"", L"tmp/a.txt", L"./a"}) {
        EXPECT_THROW(Common::URIFromPath(Common::Path(text, L"")), Common::Exception) << text;
    }
    // The explicit length 4 carries the NUL into the string; built from the literal alone it would
    // end after "/a" and be a valid path.
    EXPECT_THROW(Common::URIFromPath(Common::Path(std::wstring(L"/a\0b", 4), L"")),
                 Common::Exception);
}

struct JoinRow
{
    const char* name;
    std::wstring directory;
    std::wstring fileName;
    std::wstring expected;
};

// Rows print as their names in test listings.
void PrintTo(const JoinRow& row, std::ostream* out)
{
    *out << row.name;
}

class PathJoin : public testing::TestWithParam<JoinRow>
{
};

TEST_P(PathJoin, joinsDirectoryAndName)
{
    EXPECT_EQ(Common::Path(GetParam().directory, GetParam().fileName).AsString(),
              GetParam().expected);
}

// A separator is inserted when both parts have text and the directory does not already end in one.
// An empty part adds nothing, so a name alone stays relative and a directory alone keeps its
// trailing separator.
const JoinRow joinRows[] = {
    {"bothEmpty", L"", L"", L""},
    {"directoryOnly", L"/tmp/", L"", L"/tmp/"},
    {"nameOnly", L"", L"a.txt", L"a.txt"},
    {"separatorAdded", L"/tmp", L"a.txt", L"/tmp/a.txt"},
    {"separatorNotDoubled", L"/tmp/", L"a.txt", L"/tmp/a.txt"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PathJoin, testing::ValuesIn(joinRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A trailing separator does not count as an empty last component, so "/tmp/dir/" is named "dir".
// The root has no component and gives an empty name.
TEST(Path, fileNameIsTheLastComponent)
{
    EXPECT_EQ(Common::Path(L"/tmp/my file.txt", L"").GetFileName(), L"my file.txt");
    EXPECT_EQ(Common::Path(L"/tmp/dir/", L"").GetFileName(), L"dir");
    EXPECT_EQ(Common::Path(L"a.txt", L"").GetFileName(), L"a.txt");
    EXPECT_EQ(Common::Path(L"/", L"").GetFileName(), L"");
    EXPECT_TRUE(Common::Path().IsEmpty());
}

// The path is the candidate and the location the folder that may hold it; swapping them reverses
// the question, as the row with the parent and its child shows.
struct SubPathRow
{
    const char* name;
    std::wstring path;
    std::wstring location;
    bool inside;
};

// Rows print as their names in test listings.
void PrintTo(const SubPathRow& row, std::ostream* out)
{
    *out << row.name;
}

class PathIsSubPathOf : public testing::TestWithParam<SubPathRow>
{
};

// A plain prefix comparison would wrongly place "/tmpx/a.txt" inside "/tmp", so the match has to
// end at a component boundary.
TEST_P(PathIsSubPathOf, decidesByWholeComponents)
{
    const Common::Path path(GetParam().path, L"");
    const Common::Path location(GetParam().location, L"");
    EXPECT_EQ(path.IsSubPathOf(location), GetParam().inside);
}

// "/d0/d1/..." with as many folders as asked for.
std::wstring Folders(int count)
{
    // Two folders give "/d0/d1": a leading separator, none at the end, so callers can append
    // further components directly.
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"/d" + std::to_wstring(i);
    return text;
}

// Dots and repeated separators are resolved before comparing: "/tmp/../etc/passwd" becomes
// "/etc/passwd" and lies outside "/tmp", while ".." at the root stays at the root. A location
// counts as inside itself. An empty location holds nothing, unlike "/", which holds every absolute
// path. The long rows need more than 35 components: in the differing one the first 35 agree and
// the 36th is "d35" against "x", so a comparison that stopped early would wrongly succeed.
const SubPathRow subPathRows[] = {
    {"fileInside", L"/tmp/a.txt", L"/tmp", true},
    {"deeplyInside", L"/tmp/a/b/c.txt", L"/tmp", true},
    {"siblingWithCommonPrefix", L"/tmpx/a.txt", L"/tmp", false},
    {"prefixOfLastComponent", L"/tmp/ab", L"/tmp/a", false},
    {"locationItself", L"/tmp", L"/tmp", true},
    {"trailingSeparatorOnPath", L"/tmp/", L"/tmp", true},
    {"trailingSeparatorOnLocation", L"/tmp/a", L"/tmp/", true},
    {"repeatedSeparators", L"/tmp//a", L"//tmp///", true},
    {"dotSegment", L"/tmp/./a", L"/tmp", true},
    {"dotDotLeavesLocation", L"/tmp/../etc/passwd", L"/tmp", false},
    {"dotDotStaysInside", L"/tmp/x/../a", L"/tmp", true},
    {"dotDotInLocation", L"/tmp/a", L"/var/../tmp", true},
    {"dotDotAboveRoot", L"/../tmp/a", L"/tmp", true},
    {"dotDotsOfARelativePathStay", L"../../a", L"a", false},
    {"dotAtEndOfLocation", L"/tmp/a", L"/tmp/a/.", true},
    {"rootSpelledWithADot", L"/", L"/.", true},
    {"separatorRepeatedAtTheRoot", L"//tmp", L"/tmp", true},
    {"relativeLocationWithTrailingSeparator", L"a/b", L"a/", true},
    {"deeperThanTheInlineComponents", Folders(40) + L"/./a", Folders(36), true},
    {"differsBeyondTheInlineComponents", Folders(40) + L"/.", Folders(35) + L"/x", false},
    {"parentIsNotInsideChild", L"/tmp", L"/tmp/a", false},
    {"everythingInsideRoot", L"/tmp/a", L"/", true},
    {"caseMatters", L"/Tmp/a", L"/tmp", false},
    {"relativeIsNotInsideAbsolute", L"tmp/a", L"/tmp", false},
    {"relativeWithDotIsNotInsideAbsolute", L"tmp/./a", L"/tmp", false},
    {"emptyLocationHoldsNothing", L"/tmp/a", L"", false},
    {"emptyLocationHoldsNoRelativePath", L"./a", L"", false},
    {"emptyPathIsNowhere", L"", L"/tmp", false},
};

INSTANTIATE_TEST_SUITE_P(Rows, PathIsSubPathOf, testing::ValuesIn(subPathRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
