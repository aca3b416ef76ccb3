/*
 * Checks that changes noted from one history store can be made again on another store with
 * different contents. A store's change observer feeds the journal, Replay applies what the journal
 * kept to a second store that plays another instance's list, and the order of the entries is
 * compared. Further tests cover the time of the last clear, what is forgotten, and pausing. In the
 * table the observer is set before a row makes its changes, because the journal hears of them no
 * other way.
 */
#include "host/Kit/State/HistoryJournal.h"

#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/HistoryStore.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Persistence::HistoryChange;

// These four are defined ahead of journalRows, which copies them: objects in one file are
// initialized in the order of their definition.
const std::string x = "file:///docs/x.txt";
const std::string y = "file:///docs/y.txt";
const std::string a = "file:///docs/a.txt";
const std::string b = "file:///docs/b.txt";

// This instance's changes, heard from its own store, made again on the
// list another instance saved (x, y).
struct JournalRow
{
    const char* name;
    // Gets the journal as well as the store, for the rows that pause it or make it forget.
    std::function<void(Persistence::HistoryStore& own, HostKit::HistoryJournal&)> changes;
    Texts expected;
};

class HistoryJournalTest : public ::testing::TestWithParam<JournalRow>
{
};

Texts Entries(Persistence::HistoryStore& store)
{
    Common::NullLogContext log;
    Texts texts;
    for (const auto& child : store.GetRootNode(log)->GetChildren())
        texts.push_back(child->GetURI().toString());
    return texts;
}

void Open(Persistence::HistoryStore& store, const std::string& uri)
{
    store.RecordOpened(Common::URI(uri, true), L"", false);
}

TEST_P(HistoryJournalTest, replaysThisInstancesChangesInOrder)
{
    Persistence::HistoryStore own;
    HostKit::HistoryJournal journal;
    own.SetChangeObserver([&journal](const HistoryChange& change) { journal.Add(change); });
    GetParam().changes(own, journal);

    Persistence::HistoryStore others;
    // y goes first so that the list reads x, y: the document opened last stands in front.
    Open(others, y);
    Open(others, x);
    journal.Replay(others);
    EXPECT_EQ(Entries(others), GetParam().expected);
    // Replaying is not a change of this instance's own.
    journal.Replay(others);
    // A second replay must settle on the same order: with b, a, x, y, opening a and then b again
    // gives b, a, x, y once more, without duplicates.
    EXPECT_EQ(Entries(others), GetParam().expected);
}

const JournalRow journalRows[] = {
    {"recordedDocumentsGoInFrontInOrder",
     [](auto& own, auto&) {
         // b is opened after a, so it ends up in front of a, and both stand ahead of x, y.
         Open(own, a);
         Open(own, b);
     },
     {b, a, x, y}},
    {"aClearDropsEverythingBeforeIt",
     [](auto& own, auto&) {
         // The clear takes away a as well as the other instance's x, y; b alone comes after it.
         Open(own, a);
         own.ClearHistory();
         Open(own, b);
     },
     {b}},
    {"aLowerMaximumTrimsTheOthersList",
     [](auto& own, auto&) {
         // Opening a makes the other list a, x, y; the limit of 2 then cuts y from its end.
         Open(own, a);
         own.SetMaxHistoryItems(2);
     },
     {a, x}},
    {"aDocumentRemovedHereLeavesTheOthersListToo",
     [](auto& own, auto&) {
         // Opens x so that this store has it to remove. The other list holds x on its own account
         // and loses it too, which leaves y.
         Open(own, x);
         own.RemoveEntry(Common::URI(x, true));
     },
     {y}},
    {"aDocumentResolvedHereGoesAfterTheOthersList",
     [](auto& own, auto&) {
         // Resolving, unlike opening, adds at the end, so a lands behind x, y.
         Common::NullLogContext log;
         own.ResolveNode(Common::URI(a, true), log, 0x70);
     },
     {x, y, a}},
    {"changesBeforeAnotherInstancesClearAreForgotten",
     [](auto& own, auto& journal) {
         Open(own, a);
         // Waits for the clock to reach the next millisecond, so that a is no later than the limit
         // and b is later. Within one millisecond b could be forgotten along with a.
         const qint64 cleared = QDateTime::currentMSecsSinceEpoch();
         while (QDateTime::currentMSecsSinceEpoch() == cleared)
             ;
         Open(own, b);
         journal.ForgetUntil(cleared);
     },
     {b, x, y}},
    {"changesMadeWhilePausedAreNotKept",
     [](auto& own, auto& journal) {
         // The pause lasts until the lambda returns, so both changes fall within it. Were the
         // clear kept, the replay would empty the list.
         const HostKit::HistoryJournal::Pause pause(journal);
         Open(own, a);
         own.ClearHistory();
     },
     {x, y}},
};

INSTANTIATE_TEST_SUITE_P(Rows, HistoryJournalTest, ::testing::ValuesIn(journalRows),
                         [](const auto& info) { return std::string(info.param.name); });

// What a save tells the other instances: when this one last cleared.
TEST(HistoryJournalClearTest, isKnownOnlyWhileAClearIsKept)
{
    Persistence::HistoryStore own;
    HostKit::HistoryJournal journal;
    own.SetChangeObserver([&journal](const HistoryChange& change) { journal.Add(change); });
    // 0 stands for no clear being kept.
    EXPECT_EQ(journal.LastClearTime(), 0);
    Open(own, a);
    EXPECT_EQ(journal.LastClearTime(), 0);

    // The moment of the clear is taken elsewhere, so it is bracketed by two clock readings instead
    // of being compared with one.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    own.ClearHistory();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    Open(own, b);
    EXPECT_GE(journal.LastClearTime(), before);
    EXPECT_LE(journal.LastClearTime(), after);
    // The clear may carry exactly this time, so forgetting has to include the limit itself.
    journal.ForgetUntil(after);
    EXPECT_EQ(journal.LastClearTime(), 0);
}

// A session saves on each change it keeps; one made while it restores or
// replays must not bring a save of its own.
TEST(HistoryJournalPauseTest, aChangeMadeWhilePausedIsToldAsNotKept)
{
    HistoryChange change;
    change.kind = HistoryChange::Kind::Recorded;
    change.uri = Common::URI(a, true);
    HostKit::HistoryJournal journal;
    {
        // Two pauses overlap here; the journal must take changes again once both have ended.
        const HostKit::HistoryJournal::Pause outer(journal);
        const HostKit::HistoryJournal::Pause inner(journal);
        EXPECT_FALSE(journal.Add(change));
    }
    EXPECT_TRUE(journal.IsEmpty());
    // The same change is accepted now, so the pause and not its content was the reason for the
    // refusal.
    EXPECT_TRUE(journal.Add(change));
    EXPECT_FALSE(journal.IsEmpty());
}

} // namespace
