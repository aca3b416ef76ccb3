/*
 * Checks the list a HistoryStore keeps: its order, its maximum, its lookup by URI and what it
 * tells its observer. Documents enter in two ways that differ: recording puts one at the front and
 * may push out the oldest, while resolving adds one that is not held at the end, and only if there
 * is room. The fixture reads the list back through the root node and compares it with the expected
 * texts. Two table suites cover display names and change notices, with a new store for each row.
 */
#include "host/Persistence/HistoryStore.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"

#include <gtest/gtest.h>

#include <functional>

#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class HistoryStoreTest : public testing::Test
{
protected:
    // Also holds the store's own count against the list, so each test that calls this checks that
    // the two agree.
    Texts Entries()
    {
        Texts texts;
        for (const auto& child : store.GetRootNode(log)->GetChildren())
            texts.push_back(child->GetURI().toString());
        EXPECT_EQ(texts.size(), store.GetItemCount());
        return texts;
    }

    void Open(const std::string& text) { store.RecordOpened(Common::URI(text, true), L"", false); }

    void Resolve(const std::string& text) { store.ResolveNode(Common::URI(text, true), log, 0x70); }

    Common::NullLogContext log;
    Persistence::HistoryStore store;
};

const std::string a = "file:///tmp/a.txt";
const std::string b = "file:///tmp/b.txt";
const std::string c = "file:///tmp/c.txt";
const std::string d = "file:///tmp/d.txt";
const std::string e = "file:///tmp/e.txt";

TEST_F(HistoryStoreTest, startsEmptyWithTheDefaultMaximum)
{
    EXPECT_EQ(store.GetMaxHistoryItems(), Persistence::HistoryStore::DefaultMaxHistoryItems);
    EXPECT_EQ(Entries(), Texts{});
}

TEST_F(HistoryStoreTest, newestComesFirst)
{
    Open(a);
    store.RecordSaved(Common::URI(b, true), L"b", true);
    Open(c);
    EXPECT_EQ(Entries(), (Texts{c, b, a}));
}

TEST_F(HistoryStoreTest, readdingMovesToFront)
{
    Open(a);
    Open(b);
    Open(c);
    store.RecordSaved(Common::URI(a, true), L"", false);
    EXPECT_EQ(Entries(), (Texts{a, c, b}));
}

TEST_F(HistoryStoreTest, anotherSpellingOfTheSameDocumentIsARepeat)
{
    // The stored text has %20 for the blank. The second spelling differs in the case of the
    // scheme, the host localhost and the encoded blank, and must still find the first entry.
    Open("file:///tmp/my file.txt");
    Open("FILE://localhost/tmp/my%20file.txt");
    EXPECT_EQ(Entries(), Texts{"file:///tmp/my%20file.txt"});
}

TEST_F(HistoryStoreTest, recordingBeyondTheMaximumDropsOldest)
{
    for (const auto& text : {a, b, c, d, e})
        Open(text);
    // The default maximum is 4, so the fifth document pushes out a.
    EXPECT_EQ(Entries(), (Texts{e, d, c, b}));
}

TEST_F(HistoryStoreTest, loweringMaximumDropsOldest)
{
    for (const auto& text : {a, b, c})
        Open(text);
    store.SetMaxHistoryItems(2);
    EXPECT_EQ(Entries(), (Texts{c, b}));
    // Raising the maximum does not bring back a, which was dropped for good.
    store.SetMaxHistoryItems(10);
    EXPECT_EQ(Entries(), (Texts{c, b}));
    EXPECT_EQ(store.GetMaxHistoryItems(), 10u);
}

TEST_F(HistoryStoreTest, maximumZeroKeepsNothing)
{
    Open(a);
    store.SetMaxHistoryItems(0);
    Open(b);
    Resolve(c);
    EXPECT_EQ(Entries(), Texts{});
}

TEST_F(HistoryStoreTest, clearThenResolveKeepsTheResolvedOrder)
{
    Open(a);
    Open(b);
    store.ClearHistory();
    EXPECT_EQ(Entries(), Texts{});
    for (const auto& text : {c, a, d})
        Resolve(text);
    EXPECT_EQ(Entries(), (Texts{c, a, d}));
}

TEST_F(HistoryStoreTest, resolvingAHeldDocumentReturnsItWhereItIs)
{
    Open(a);
    Open(b);
    // Resolving leaves the order alone, unlike recording, and hands out the very node the list
    // holds, which the last check compares.
    const auto node = store.ResolveNode(Common::URI(a, true), log, 0x70);
    EXPECT_EQ(node->GetURI().toString(), a);
    EXPECT_EQ(Entries(), (Texts{b, a}));
    EXPECT_EQ(node, store.GetRootNode(log)->GetChildren().back()) << "not the held entry";
}

TEST_F(HistoryStoreTest, resolvingIntoAFullStoreKeepsTheFirstEntries)
{
    store.SetMaxHistoryItems(2);
    Resolve(a);
    Resolve(b);
    // The caller gets a node even when the store is full; it is just not listed. Dropping a to
    // make room would be wrong, since resolved entries arrive in list order, the front ones first.
    const auto extra = store.ResolveNode(Common::URI(c, true), log, 0x70);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->GetURI().toString(), c);
    EXPECT_EQ(Entries(), (Texts{a, b}));
}

TEST_F(HistoryStoreTest, emptyURIsAreNotKept)
{
    Open("");
    Resolve("");
    EXPECT_EQ(Entries(), Texts{});
}

TEST_F(HistoryStoreTest, handedOutRootNeverChanges)
{
    Open(a);
    // A root is a snapshot: later changes show in the next root asked for, and one already handed
    // out keeps its children.
    const auto before = store.GetRootNode(log);
    Open(b);
    store.SetMaxHistoryItems(1);
    ASSERT_EQ(before->GetChildren().size(), 1u);
    EXPECT_EQ(before->GetChildren()[0]->GetURI().toString(), a);
    EXPECT_EQ(Entries(), Texts{b});
}

TEST_F(HistoryStoreTest, rootIsTheHistoryURI)
{
    EXPECT_EQ(store.GetRootNode(log)->GetURI(), Common::URI(L"zentrova.history://", true));
}

// Saved state may be damaged: what names no local file is dropped without
// failing, and the documents around it are still entered in order.
TEST_F(HistoryStoreTest, resolvingWhatNamesNoLocalFileKeepsOnlyTheDocuments)
{
    store.SetMaxHistoryItems(10);
    Resolve(a);
    Resolve("file:///tmp/100%");
    Resolve(std::string("file:///tmp/\xFF\xFE\x00", 15));
    Resolve("\x80\x81:%");
    Resolve("http://example.com/report.pdf");
    Resolve(b);
    EXPECT_EQ(Entries(), (Texts{a, b}));
    EXPECT_EQ(store.GetItemCount(), 2u);
}

// What resolving drops goes to the log the caller passes, one line each.
TEST_F(HistoryStoreTest, whatResolvingDropsIsToldToTheLog)
{
    struct RecordingLog : Common::ILogContext
    {
        void Log(int level, const std::wstring& message) override
        {
            lines.emplace_back(level, message);
        }
        std::vector<std::pair<int, std::wstring>> lines;
    } recording;
    // The third call resolves a proper document and adds no line, so three calls leave two lines.
    store.ResolveNode(Common::URI("", true), recording, 0x70);
    store.ResolveNode(Common::URI("http://example.com/report.pdf", true), recording, 0x70);
    store.ResolveNode(Common::URI(a, true), recording, 0x70);
    const std::vector<std::pair<int, std::wstring>> expected = {
        {1, L"History: an empty URI is not kept."},
        {1, L"History: not a local document, not kept: http://example.com/report.pdf"},
    };
    EXPECT_EQ(recording.lines, expected);
}

struct DisplayNameRow
{
    const char* name;
    std::string uri;
    std::wstring displayName;
};

// Rows print as their names in test listings.
void PrintTo(const DisplayNameRow& row, std::ostream* out)
{
    *out << row.name;
}

class HistoryStoreDisplayName : public testing::TestWithParam<DisplayNameRow>
{
};

TEST_P(HistoryStoreDisplayName, isTheDocumentsName)
{
    Common::NullLogContext log;
    Persistence::HistoryStore store;
    // The name passed in is not used; the display name comes from the URI. Recording also takes
    // http and malformed URIs, which resolving drops, so the table can have rows for them.
    store.RecordOpened(Common::URI(GetParam().uri, true), L"ignored", false);
    const auto& children = store.GetRootNode(log)->GetChildren();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->GetDisplayName().AsString(), GetParam().displayName);
}

// Escapes are decoded as UTF-8, so %C3%9C becomes U+00DC, and only once, so %25 gives a plain
// percent sign. A slash at the end is passed over to reach docs, and a file URI with a broken
// escape shows its text after the last slash.
const DisplayNameRow displayNameRows[] = {
    {"fileName", "file:///tmp/dir/report.pdf", L"report.pdf"},
    {"decodedSpaces", "file:///tmp/my%20file.txt", L"my file.txt"},
    {"decodedNonAscii", "file:///home/j%C3%BCrgen/%C3%9Cbersicht.odt", L"\u00DCbersicht.odt"},
    {"percentInName", "file:///tmp/100%25.txt", L"100%.txt"},
    {"otherScheme", "http://example.com/docs/report.pdf", L"report.pdf"},
    {"otherSchemeDirectory", "http://example.com/docs/", L"docs"},
    {"malformedFileURI", "file:///tmp/100%", L"100%"},
};

INSTANTIATE_TEST_SUITE_P(Rows, HistoryStoreDisplayName, testing::ValuesIn(displayNameRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryStoreTest, removingAnEntryKeepsTheOthersInOrder)
{
    Open(a);
    Open(b);
    Open(c);
    // The result tells whether the URI was held, which is why the second removal gives false and
    // changes nothing.
    EXPECT_TRUE(store.RemoveEntry(Common::URI(b, true)));
    EXPECT_EQ(Entries(), (Texts{c, a}));
    EXPECT_FALSE(store.RemoveEntry(Common::URI(b, true)));
    EXPECT_EQ(Entries(), (Texts{c, a}));
    // Nothing of the removed entry lingers: recording it again adds it anew.
    Open(b);
    EXPECT_EQ(Entries(), (Texts{b, c, a}));
}

// What the change observer hears, as "kind uri|max" texts, for a sequence
// of operations on a store holding a, b (maximum 4).
struct ChangeRow
{
    const char* name;
    std::function<void(Persistence::HistoryStore&, Common::ILogContext&)> operations;
    Texts heard;
};

class HistoryStoreChangeTest : public testing::TestWithParam<ChangeRow>
{
};

std::string Describe(const Persistence::HistoryChange& change)
{
    // Without a default label the compiler can warn when a new kind has no case here. maxItems is
    // read for MaxChanged alone.
    switch (change.kind) {
    case Persistence::HistoryChange::Kind::Recorded:
        return "recorded " + change.uri.toString();
    case Persistence::HistoryChange::Kind::Resolved:
        return "resolved " + change.uri.toString();
    case Persistence::HistoryChange::Kind::Cleared:
        return "cleared";
    case Persistence::HistoryChange::Kind::MaxChanged:
        return "max " + std::to_string(change.maxItems);
    case Persistence::HistoryChange::Kind::Removed:
        return "removed " + change.uri.toString();
    }
    return "?";
}

TEST_P(HistoryStoreChangeTest, observerHearsEachChangeOnce)
{
    Common::NullLogContext log;
    Persistence::HistoryStore store;
    store.RecordOpened(Common::URI(a, true), L"", false);
    store.RecordOpened(Common::URI(b, true), L"", false);
    Texts heard;
    // Set after a and b are recorded, so the row hears just what its own operations cause.
    store.SetChangeObserver(
        [&heard](const Persistence::HistoryChange& change) { heard.push_back(Describe(change)); });
    GetParam().operations(store, log);
    EXPECT_EQ(heard, GetParam().heard);
}

// Recording a held document is told, since it moves to the front, while resolving a held one
// changes nothing and stays silent. Clearing is told even when the store is empty already. The
// expected texts are built from a and c at start-up, which works because those are defined earlier
// in the same file and so are initialised first.
const ChangeRow changeRows[] = {
    {"recordingIsHeard",
     [](auto& store, auto&) { store.RecordSaved(Common::URI(c, true), L"", false); },
     {"recorded " + c}},
    {"repeatIsHeardToo",
     [](auto& store, auto&) { store.RecordOpened(Common::URI(a, true), L"", false); },
     {"recorded " + a}},
    {"emptyURIIsNoChange",
     [](auto& store, auto&) { store.RecordOpened(Common::URI(), L"", false); },
     {}},
    {"clearIsHeardEvenWhenEmpty",
     [](auto& store, auto&) {
         store.ClearHistory();
         store.ClearHistory();
     },
     {"cleared", "cleared"}},
    {"sameMaximumIsNoChange", [](auto& store, auto&) { store.SetMaxHistoryItems(4); }, {}},
    {"newMaximumIsHeard", [](auto& store, auto&) { store.SetMaxHistoryItems(2); }, {"max 2"}},
    {"resolvingANewDocumentIsHeard",
     [](auto& store, auto& log) {
         store.ResolveNode(Common::URI(c, true), log, 0x70);
         store.ResolveNode(Common::URI(a, true), log, 0x70);
     },
     {"resolved " + c}},
    {"removingIsHeardOnlyForAHeldEntry",
     [](auto& store, auto&) {
         store.RemoveEntry(Common::URI(a, true));
         store.RemoveEntry(Common::URI(c, true));
     },
     {"removed " + a}},
};

INSTANTIATE_TEST_SUITE_P(Rows, HistoryStoreChangeTest, testing::ValuesIn(changeRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A copy would share the live list behind the shared pointer.
static_assert(!std::is_copy_constructible_v<Persistence::HistoryStore> &&
                  !std::is_copy_assignable_v<Persistence::HistoryStore>,
              "a history store is not copyable");

// Entries leave the list by trimming, lowering the maximum and clearing;
// each way they must be forgotten by the lookup too, and found again once
// they come back.
TEST_F(HistoryStoreTest, entriesThatLeftAreNewWhenTheyComeBack)
{
    store.SetMaxHistoryItems(3);
    for (const auto& text : {a, b, c, d})
        Open(text);
    EXPECT_EQ(Entries(), (Texts{d, c, b}));
    Open(a);
    EXPECT_EQ(Entries(), (Texts{a, d, c}));
    // Going down to 1 and back to 3 leaves just a, so c and d must count as new: c goes to the end
    // and d to the front, giving d, a, c. If the lookup still knew c, resolving would take it for
    // held and not list it.
    store.SetMaxHistoryItems(1);
    store.SetMaxHistoryItems(3);
    Resolve(c);
    Open(d);
    EXPECT_EQ(Entries(), (Texts{d, a, c}));
    store.ClearHistory();
    Resolve(c);
    Resolve(a);
    // A repeat among the resolved documents keeps its first place and is not entered twice.
    Resolve(c);
    EXPECT_EQ(Entries(), (Texts{c, a}));
    Open(a);
    EXPECT_EQ(Entries(), (Texts{a, c}));
}

} // namespace
