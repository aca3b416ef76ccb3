/*
 * Checks how the history store lengthens display names when entries share a file name: after a
 * dash, each such name gains as much of its folder as it takes to differ. The table cases resolve
 * a fixed set of URIs and compare the names shown. The fixture tests change one store step by
 * step, and the last of them holds the store's running bookkeeping against DistinctDisplayNames
 * applied to the listed entries.
 */
#include "host/Persistence/DistinctDisplayNames.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/HistoryStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::wstring>;

struct NamesCase
{
    const char* name;
    std::vector<std::string> uris;
    Names shown;
};

void PrintTo(const NamesCase& row, std::ostream* out)
{
    *out << row.name;
}

class DistinctDisplayNamesTest : public testing::TestWithParam<NamesCase>
{
};

TEST_P(DistinctDisplayNamesTest, showsEachEntryDistinctly)
{
    Common::NullLogContext log;
    Persistence::HistoryStore store;
    store.SetMaxHistoryItems(10);
    // ResolveNode puts new entries at the end, so the names come out in the order of the URIs;
    // RecordOpened would reverse them.
    for (const std::string& uri : GetParam().uris)
        store.ResolveNode(Common::URI(uri, true), log, 0x70);
    Names shown;
    for (const auto& entry : store.GetRootNode(log)->GetChildren())
        shown.push_back(entry->GetDisplayName().AsString());
    EXPECT_EQ(shown, GetParam().shown);
}

// In the third case /a/x/proj and /b/x/proj agree in proj and in x, so both need all their folders
// and show the full path with its leading slash, while /c/other differs at the first folder and
// shows other. In the fourth the paths part at home and office, so srv is left out and no slash
// leads. A file in the root has no folder to name and shows a slash.
INSTANTIATE_TEST_SUITE_P(
    Entries, DistinctDisplayNamesTest,
    testing::Values(
        NamesCase{"uniqueNamesStayBare",
                  {"file:///home/u/projA/notes.txt", "file:///home/u/projB/todo.txt"},
                  {L"notes.txt", L"todo.txt"}},
        NamesCase{"equalNamesGainTheirFolder",
                  {"file:///home/u/projA/notes.txt", "file:///home/u/projB/notes.txt",
                   "file:///home/u/projB/todo.txt"},
                  {L"notes.txt \u2014 projA", L"notes.txt \u2014 projB", L"todo.txt"}},
        NamesCase{"eachTakesOnlyAsMuchAsItNeeds",
                  {"file:///a/x/proj/notes.txt", "file:///b/x/proj/notes.txt",
                   "file:///c/other/notes.txt"},
                  {L"notes.txt \u2014 /a/x/proj", L"notes.txt \u2014 /b/x/proj",
                   L"notes.txt \u2014 other"}},
        NamesCase{
            "aDifferenceSeveralFoldersUpShowsOnlyTheFoldersUpToIt",
            {"file:///srv/home/2023/report/notes.txt", "file:///srv/office/2023/report/notes.txt"},
            {L"notes.txt \u2014 home/2023/report", L"notes.txt \u2014 office/2023/report"}},
        NamesCase{
            "aFolderNeededWholeIsShownAsItsFullPath",
            {"file:///srv/docs/notes.txt", "file:///docs/notes.txt", "file:///notes.txt"},
            {L"notes.txt \u2014 /srv/docs", L"notes.txt \u2014 /docs", L"notes.txt \u2014 /"}}),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

class DistinctNamesInTheStoreTest : public testing::Test
{
protected:
    Names Shown()
    {
        Names shown;
        for (const auto& entry : store.GetRootNode(log)->GetChildren())
            shown.push_back(entry->GetDisplayName().AsString());
        return shown;
    }

    void Open(const std::string& uri) { store.RecordOpened(Common::URI(uri, true), L"", false); }

    Common::NullLogContext log;
    Persistence::HistoryStore store;
};

TEST_F(DistinctNamesInTheStoreTest, namesAreRecomputedAsEntriesComeAndGo)
{
    Open("file:///home/u/projA/notes.txt");
    EXPECT_EQ(Shown(), Names{L"notes.txt"});
    Open("file:///home/u/projB/notes.txt");
    EXPECT_EQ(Shown(), (Names{L"notes.txt \u2014 projB", L"notes.txt \u2014 projA"}));
    // Trimming leaves a single notes.txt with nothing to be told apart from, so its name must
    // become bare again.
    store.SetMaxHistoryItems(1);
    EXPECT_EQ(Shown(), Names{L"notes.txt"});
}

// Documents of other schemes are told apart by the folders of their text.
TEST_F(DistinctNamesInTheStoreTest, documentsOfOtherSchemesGainTheFolderOfTheirText)
{
    Open("http://example.com/a/notes.txt");
    Open("http://example.com/b/notes.txt/");
    EXPECT_EQ(Shown(), (Names{L"notes.txt \u2014 b", L"notes.txt \u2014 a"}));
}

TEST_F(DistinctNamesInTheStoreTest, aLongerNameKeepsTheEntrysLocation)
{
    Open("file:///home/u/projA/notes.txt");
    Open("file:///home/u/projB/notes.txt");
    const auto entries = store.GetRootNode(log)->GetChildren();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->GetURI().toString(), "file:///home/u/projB/notes.txt");
    EXPECT_EQ(entries[1]->GetURI().toString(), "file:///home/u/projA/notes.txt");
}

// The store keeps count of repeated names as entries come and go, and works
// out longer names only while it counts some. Held, after every change of a
// long run of changes, against the names worked out afresh from what it
// lists.
TEST_F(DistinctNamesInTheStoreTest, namesMatchTheirWorkingOutAfreshAfterEveryChange)
{
    const std::array<std::string, 6> uris = {
        "file:///home/u/projA/notes.txt", "file:///home/u/projB/notes.txt",
        "file:///srv/projA/notes.txt",    "file:///home/u/projA/plan.odt",
        "file:///home/u/projC/plan.odt",  "file:///home/u/report.odt",
    };
    std::uint32_t seed = 7;
    // Uses the upper 16 bits, as the low bits of this kind of generator repeat quickly. From seed
    // 7 the first draw is 52332, and 52332 % 6 = 0 picks the first URI.
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    store.SetMaxHistoryItems(5);
    for (int step = 0; step < 400; ++step) {
        const Common::URI uri(uris[next(uris.size())], true);
        // Five values in ten open an entry, two resolve one, and one each goes to removing,
        // clearing and changing the maximum. Clearing needs a further draw of one in four, so that
        // the list has time to fill. The maximum ranges from 2 to 6, mostly below the six URIs, so
        // entries are trimmed as well.
        switch (next(10)) {
        case 0:
            store.RemoveEntry(uri);
            break;
        case 1:
            if (next(4) == 0)
                store.ClearHistory();
            break;
        case 2:
            store.SetMaxHistoryItems(2 + next(5));
            break;
        case 3:
        case 4:
            store.ResolveNode(uri, log, 0x70);
            break;
        default:
            Open(uri.toString());
        }
        std::vector<Persistence::NamedLocation> locations;
        for (const auto& entry : store.GetRootNode(log)->GetChildren()) {
            const Common::Path path = Common::PathFromURI(entry->GetURI());
            const std::wstring& text = path.AsString();
            const std::size_t slash = text.rfind(L'/');
            std::vector<std::wstring> folders;
            // For /home/u/projA/notes.txt the last slash is at 13: begin takes 1, 6 and 8, giving
            // home, u and projA, and 14 ends the loop. A file in the root has its slash at 0 and
            // yields no folders.
            for (std::size_t begin = 1; begin < slash;) {
                const std::size_t end = text.find(L'/', begin);
                folders.push_back(text.substr(begin, end - begin));
                begin = end + 1;
            }
            locations.push_back({path.GetFileName(), folders});
        }
        ASSERT_EQ(Shown(), Persistence::DistinctDisplayNames(locations)) << "after step " << step;
    }
}

} // namespace
