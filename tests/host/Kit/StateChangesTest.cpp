/*
 * Checks that cancelling the dialog takes back what the dialog itself changed and keeps what
 * another instance changed in the meantime. A row notes pairs of states, before and after, with
 * Add; Undo then weighs them against the current state, fills a second state with what to restore
 * and returns whether there is anything. The maximum and the list of entries are judged
 * separately, so one can go back without the other. Some rows add foreign keys to show that these
 * do not get in the way.
 */
#include "host/Kit/Preferences/StateChanges.h"

#include "host/Application/MemoryStateData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using StateData = HostServices::MemoryStateData;
using Entries = std::vector<std::wstring>;

StateData State(std::uint32_t maximum, const Entries& entries)
{
    StateData state;
    state.SetInteger(L"maxHistoryItems", maximum, true);
    state.SetStringList(L"MRUHistoryItems", entries, true);
    return state;
}

// Takes the state by value and returns the changed copy, so calls can be nested inside a row. The
// overload for lists works the same way.
StateData With(StateData state, const wchar_t* key, std::uint32_t value)
{
    state.SetInteger(key, value, true);
    return state;
}

StateData With(StateData state, const wchar_t* key, const Entries& entries)
{
    state.SetStringList(key, entries, true);
    return state;
}

// The dialog's own changes, then the state as Cancel finds it, and what
// Cancel hands back to the plug-in (nothing when it should leave it alone).
struct UndoRow
{
    const char* name;
    std::function<void(HostKit::StateChanges&)> changes;
    StateData current;
    // No value means that Undo must return false; its output is then not looked at.
    std::optional<std::uint32_t> maximum;
    Entries entries; // the list handed back; empty: no list, so nothing is cleared
};

class StateChangesTest : public ::testing::TestWithParam<UndoRow>
{
};

TEST_P(StateChangesTest, takesBackOnlyTheDialogsOwnChanges)
{
    HostKit::StateChanges changes;
    GetParam().changes(changes);
    StateData undone;
    const bool any = changes.Undo(GetParam().current, undone);

    // Has to be an ASSERT: it ensures that the maximum holds a value before it is dereferenced
    // below.
    ASSERT_EQ(any, GetParam().maximum.has_value());
    if (!any)
        return;
    EXPECT_EQ(undone.GetInteger(L"maxHistoryItems"), *GetParam().maximum);
    EXPECT_EQ(undone.GetStringList(L"MRUHistoryItems"), GetParam().entries);
    // An empty list reads the same as a missing one, so the keys are counted too. A list that is
    // present but empty would clear the history when handed back.
    const auto keys = undone.GetKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"MRUHistoryItems"),
              GetParam().entries.empty() ? 0 : 1);
}

// The maximum goes back only while it still is what the dialog left: after 2 was raised to 4, a
// current 4 returns to 2, but a current 6 stays.
const UndoRow undoRows[] = {
    {"nothingChangedLeavesEverything", [](auto&) {}, State(10, {L"b", L"a"}), std::nullopt, {}},
    {"aRaisedMaximumGoesBackAlone",
     [](auto& changes) { changes.Add(State(2, {L"a"}), State(4, {L"a"})); },
     State(4, {L"b", L"a"}),
     2u,
     {}},
    {"droppedEntriesComeBackAfterTheCurrentOnes",
     [](auto& changes) {
         // The dialog's cut from 4 to 2 dropped c, which returns behind the current x, a. The
         // missing b was not dropped by the dialog, so it stays away.
         changes.Add(State(4, {L"a", L"b", L"c"}), State(2, {L"a", L"b"}));
     },
     State(2, {L"x", L"a"}),
     4u,
     {L"x", L"a", L"c"}},
    {"anEntryHeldAgainIsNotRepeated",
     [](auto& changes) {
         // b and c were dropped here, but c is back in the current list, so b alone is added.
         changes.Add(State(4, {L"a", L"b", L"c"}), State(1, {L"a"}));
     },
     State(1, {L"c"}),
     4u,
     {L"c", L"b"}},
    {"aMaximumAnotherInstanceChangedSinceStays",
     [](auto& changes) { changes.Add(State(2, {L"a"}), State(4, {L"a"})); },
     State(6, {L"a"}),
     std::nullopt,
     {}},
    {"severalChangesGoBackToTheFirstValue",
     [](auto& changes) {
         // From 9 to 4 to 6: the current 6 matches the last change, and the undo goes to 9, not to
         // the 4 in between.
         changes.Add(State(9, {L"a"}), State(4, {L"a"}));
         changes.Add(State(4, {L"a"}), State(6, {L"a"}));
     },
     State(6, {L"a"}),
     9u,
     {}},
    {"aChangeUndoneByTheNextIsNone",
     [](auto& changes) {
         // From 9 to 4 and back to 9 leaves no net change, so there is nothing to hand back.
         changes.Add(State(9, {L"a"}), State(4, {L"a"}));
         changes.Add(State(4, {L"a"}), State(9, {L"a"}));
     },
     State(9, {L"a"}),
     std::nullopt,
     {}},
    // Other plug-ins' keys, listed before the history's, do not hide it.
    {"aNumberThatStayedComesFirst",
     [](auto& changes) {
         // Alpha is 1 before and after; a search that ended at this unchanged key would miss the
         // step from 2 to 4.
         changes.Add(With(State(2, {L"a"}), L"Alpha", 1), With(State(4, {L"a"}), L"Alpha", 1));
     },
     With(State(4, {L"a"}), L"Alpha", 1),
     2u,
     {}},
    {"aListThatWentAwayComesFirst",
     [](auto& changes) {
         // Aside exists before and is gone after, yet the dropped c must still be found and put
         // behind a, b.
         changes.Add(With(State(4, {L"a", L"b", L"c"}), L"Aside", Entries{L"p"}),
                     State(2, {L"a", L"b"}));
     },
     State(2, {L"a", L"b"}),
     4u,
     {L"a", L"b", L"c"}},
    {"aListMissingNowComesFirst",
     [](auto& changes) {
         // Aside loses q and is absent from the current state; neither may keep c from coming
         // back.
         changes.Add(With(State(4, {L"a", L"b", L"c"}), L"Aside", Entries{L"p", L"q"}),
                     With(State(2, {L"a", L"b"}), L"Aside", Entries{L"p"}));
     },
     State(2, {L"a", L"b"}),
     4u,
     {L"a", L"b", L"c"}},
    {"aListWholeAgainComesFirst",
     [](auto& changes) {
         // The current Aside holds q again, so nothing of it is left to restore, but the maximum
         // still returns to 4 and c to the list.
         changes.Add(With(State(4, {L"a", L"b", L"c"}), L"Aside", Entries{L"p", L"q"}),
                     With(State(2, {L"a", L"b"}), L"Aside", Entries{L"p"}));
     },
     With(State(2, {L"a", L"b"}), L"Aside", Entries{L"q", L"p"}),
     4u,
     {L"a", L"b", L"c"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, StateChangesTest, ::testing::ValuesIn(undoRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
