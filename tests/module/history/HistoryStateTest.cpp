/*
 * Checks how the history plug-in writes its maximum and its entry list into a host state object
 * and how it reads them back. A test seeds the fake store or data->stored, calls SaveState or
 * RestoreState through State(), then compares the store, the recorded calls and the mocks of the
 * message service and the exception reporter. Faults and mock expectations have to be in place
 * before that call. The parameterised suites walk through limits, failing host calls and a plug-in
 * destroyed in the middle of an operation, and they pin down the order of the steps inside both
 * operations.
 */
#include "HistoryPluginFixture.h"

#include "fakes/FaultyStateData.h"
#include "support/Faults.h"
#include "support/StoreWithoutSettings.h"

#include "host/Common/OruException.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <map>
#include <stdexcept>

using namespace TestSupport;
using testing::_;
using testing::Property;
using testing::WhenDynamicCastTo;

namespace {

// Keys are matched with their exact case; keyOfAnotherCaseIsNotTheMaximumKey stores a value under
// a key that differs only in its first letter and expects it to be ignored.
const std::wstring maxKey = L"maxHistoryItems";
const std::wstring listKey = L"MRUHistoryItems";

class HistoryState : public HistoryPluginFixture
{
protected:
    // GoogleTest builds a new fixture for each test, so recorded calls, stored values and armed
    // faults do not carry over from one test to the next.
    HistoryState() : data(boost::make_shared<TestFakes::FaultyStateData>()) {}

    // Numbers the files from zero: Documents(3) asks Document for doc0.txt, doc1.txt and doc2.txt,
    // in that order. Tests that need current and saved entries side by side pass different stems,
    // so that the two sets cannot be mistaken for each other.
    std::vector<std::wstring> Documents(std::size_t count, const std::wstring& stem = L"doc")
    {
        std::vector<std::wstring> paths;
        for (std::size_t index = 0; index < count; ++index)
            paths.push_back(Document(stem + std::to_wstring(index) + L".txt"));
        return paths;
    }

    // The saved list holds URIs while EntryPaths gives paths, so expected lists go through this
    // conversion before they are compared with, or placed in, the state data. Order and duplicates
    // are kept.
    static std::vector<std::wstring> UrisOf(const std::vector<std::wstring>& paths)
    {
        std::vector<std::wstring> uris;
        uris.reserve(paths.size());
        for (const auto& path : paths)
            uris.push_back(FileUri(path));
        return uris;
    }

    // Call this before the operation under test: gMock only counts calls against expectations that
    // already exist.
    void ExpectNothingShownOrReported()
    {
        EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
        EXPECT_CALL(*host.reporter, ReportException(_, _, _)).Times(0);
    }

    boost::shared_ptr<TestFakes::FaultyStateData> data;
};

// One row feeds a value in and names the value that has to come out. Both suites for the maximum
// share it, once for the way into the state data and once for the way back.
struct MaximumCase
{
    const char* row;
    std::uint32_t stored;
    std::uint32_t expected;
};

class SavedMaximum : public HistoryState, public testing::WithParamInterface<MaximumCase>
{
};

// The store itself accepts a larger maximum; the limit is applied on the way out. A stored 25
// arrives in the state data as 10, while 6 passes unchanged and 0 stays 0 instead of being taken
// for a missing value.
TEST_P(SavedMaximum, isCappedAtTen)
{
    store->SetMaxHistoryItems(GetParam().stored);
    State().SaveState(data);
    // An ASSERT, so that a key that was never written ends the test here instead of in the read
    // below.
    ASSERT_TRUE(data->HasKey(maxKey));
    EXPECT_EQ(data->stored.GetInteger(maxKey), GetParam().expected);
}

const MaximumCase savedMaximumCases[] = {
    {"zero", 0, 0},     {"six", 6, 6},          {"ten", 10, 10},
    {"eleven", 11, 10}, {"twentyFive", 25, 10}, {"largest", 4294967295u, 10},
};

INSTANTIATE_TEST_SUITE_P(Maximum, SavedMaximum, testing::ValuesIn(savedMaximumCases),
                         [](const auto& info) { return std::string(info.param.row); });

struct EntryCountCase
{
    const char* row;
    std::size_t entries;
    std::size_t saved;
};

class SavedEntries : public HistoryState, public testing::WithParamInterface<EntryCountCase>
{
};

// The limit of ten holds for the list as well. With fourteen entries, doc0 to doc9 are saved and
// doc10 to doc13 are left out, so the cut falls at the end of the store's order.
TEST_P(SavedEntries, areTheFirstTenInStoreOrder)
{
    const auto paths = Documents(GetParam().entries);
    Fill(paths);
    State().SaveState(data);
    // Iterator arithmetic is signed, hence the cast. A row's saved count must not exceed its
    // entries, or the range below would run past the end of paths.
    const auto saved = static_cast<std::ptrdiff_t>(GetParam().saved);
    const auto expected = UrisOf({paths.begin(), paths.begin() + saved});
    // This also holds for the row without entries: an empty history still writes its key, with an
    // empty list as the value.
    ASSERT_TRUE(data->HasKey(listKey));
    EXPECT_EQ(data->stored.GetStringList(listKey), expected);
}

const EntryCountCase savedEntryCases[] = {
    {"none", 0, 0},
    {"three", 3, 3},
    {"ten", 10, 10},
    {"fourteen", 14, 10},
};

INSTANTIATE_TEST_SUITE_P(Entries, SavedEntries, testing::ValuesIn(savedEntryCases),
                         [](const auto& info) { return std::string(info.param.row); });

// The order matters when a save breaks off: a failure while writing the list leaves the maximum
// behind, which SaveFaults relies on. The whole call record is compared, so a further call on the
// state data would fail the test too.
TEST_F(HistoryState, saveWritesTheMaximumBeforeTheList)
{
    Fill(Documents(2));
    State().SaveState(data);
    EXPECT_EQ(data->calls, (std::vector<std::string>{"SetInteger", "SetStringList"}));
}

// A host that honours the flag drops a value not marked to be kept when it
// quits: the history would be gone at the next start.
TEST_F(HistoryState, saveAsksTheHostToKeepTheMaximumAndTheListAcrossRuns)
{
    Fill(Documents(2));
    State().SaveState(data);
    // Comparing the complete map also rules out that a third key is written.
    EXPECT_EQ(data->kept, (std::map<std::wstring, bool>{{maxKey, true}, {listKey, true}}));
}

class RestoredMaximum : public HistoryState, public testing::WithParamInterface<MaximumCase>
{
};

// The same limit applies on the way in, because the state data may hold a number larger than the
// plug-in would save itself.
TEST_P(RestoredMaximum, isCappedAtTenAsUnsigned)
{
    // No row expects 5, so a restore that left the store untouched would fail in each of them.
    store->SetMaxHistoryItems(5);
    data->stored.SetInteger(maxKey, GetParam().stored, true);
    // An empty list keeps this test to the maximum alone, since no entries are cleared or entered
    // for it.
    data->stored.SetStringList(listKey, {}, true);
    State().RestoreState(data);
    EXPECT_EQ(store->GetMaxHistoryItems(), GetParam().expected);
}

// The row signBitSet catches a signed comparison: 0x80000000 read as a signed 32-bit number is
// negative and would pass as smaller than ten. Taken as unsigned it is 2147483648 and is cut to
// 10.
const MaximumCase restoredMaximumCases[] = {
    {"zero", 0, 0},
    {"seven", 7, 7},
    {"ten", 10, 10},
    {"eleven", 11, 10},
    {"signBitSet", 0x80000000u, 10},
    {"largest", 4294967295u, 10},
};

INSTANTIATE_TEST_SUITE_P(Maximum, RestoredMaximum, testing::ValuesIn(restoredMaximumCases),
                         [](const auto& info) { return std::string(info.param.row); });

TEST_F(HistoryState, roundTripBringsBackEntriesInOrderAndTheMaximum)
{
    const std::vector<std::wstring> saved = {Document(L"A.txt"), Document(L"B.txt"),
                                             Document(L"C.txt")};
    Fill(saved);
    store->SetMaxHistoryItems(7);
    State().SaveState(data);

    // Between saving and restoring, the store gets other entries, a maximum of 4 and a freshly
    // opened B.txt. The checks therefore cannot pass on leftovers, and the recent use of B.txt
    // must not move it within the restored order A, B, C.
    Fill(Documents(4, L"other"));
    store->SetMaxHistoryItems(4);
    EmitOpened(Document(L"B.txt"));

    State().RestoreState(data);
    EXPECT_EQ(EntryPaths(), saved);
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
}

// The limit of ten is not applied to the list when restoring: with a maximum of 10 and twelve
// saved strings, the plug-in still passes all twelve to the store. Cutting the list is a matter
// for saving only.
TEST_F(HistoryState, twelveSavedStringsAreAllEnteredInOrder)
{
    // Gives the store something to clear, so that old and restored entries could be mixed up if
    // clearing were left out.
    Fill(Documents(2, L"current"));
    const auto uris = UrisOf(Documents(12));
    data->stored.SetInteger(maxKey, 10, true);
    data->stored.SetStringList(listKey, uris, true);
    State().RestoreState(data);

    // Two views of the same call log: operations keeps each call for the checks of count and
    // order, resolved keeps only the URIs, so that they can be compared with the saved list as a
    // whole.
    std::vector<std::string> operations;
    std::vector<std::wstring> resolved;
    for (const auto& call : store->calls) {
        operations.push_back(call.operation);
        if (call.operation == "ResolveNode") {
            resolved.push_back(call.uri);
            EXPECT_EQ(call.number, 0x70u);
        }
    }
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "ClearHistory"), 1);
    EXPECT_EQ(resolved, uris);
    // Cleared before the first entry goes in.
    EXPECT_LT(std::find(operations.begin(), operations.end(), "ClearHistory"),
              std::find(operations.begin(), operations.end(), "ResolveNode"));
}

// The plug-in does not filter what it reads. A duplicate, an empty string and a web address each
// reach ResolveNode like a file URI, which makes four calls for four strings, and none of them
// leads to a message or a report.
TEST_F(HistoryState, savedStringsAreEnteredAsTheyAre)
{
    const std::vector<std::wstring> strings = {
        FileUri(Document(L"a.txt")), L"", FileUri(Document(L"a.txt")), L"https://example.org/x"};
    data->stored.SetInteger(maxKey, 10, true);
    data->stored.SetStringList(listKey, strings, true);
    ExpectNothingShownOrReported();
    State().RestoreState(data);
    EXPECT_EQ(store->Count("ResolveNode"), strings.size());
}

// An empty list is not taken as an order to empty the history: ClearHistory is not called and the
// three entries stay. The maximum is still applied in this case, as RestoredMaximum shows with the
// same empty list.
TEST_F(HistoryState, emptySavedListLeavesTheHistoryAlone)
{
    const auto current = Documents(3);
    Fill(current);
    data->stored.SetInteger(maxKey, 10, true);
    data->stored.SetStringList(listKey, {}, true);
    State().RestoreState(data);
    EXPECT_EQ(store->Count("ClearHistory"), 0u);
    EXPECT_EQ(EntryPaths(), current);
}

// A host that hands no state object must not crash the module: there is
// nothing to write to or read from, and the history stays as it is.
TEST_F(HistoryState, noStateObjectChangesNothing)
{
    const auto current = Documents(3);
    Fill(current);
    State().SaveState(nullptr);
    State().RestoreState(nullptr);
    EXPECT_EQ(store->Count("ClearHistory"), 0u);
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 0u);
    EXPECT_EQ(EntryPaths(), current);
}

// The key of the maximum decides whether anything is restored. Without it the saved list is not
// even read, although it is there: the only call on the state data is the one for the keys, and
// the store is not called at all.
TEST_F(HistoryState, withoutTheMaximumKeyNothingIsRestored)
{
    const auto current = Documents(3);
    Fill(current);
    data->stored.SetStringList(listKey, UrisOf(Documents(2, L"saved")), true);
    ExpectNothingShownOrReported();
    State().RestoreState(data);
    EXPECT_EQ(data->calls, std::vector<std::string>{"GetKeys"});
    EXPECT_TRUE(store->calls.empty());
    EXPECT_EQ(EntryPaths(), current);
}

TEST_F(HistoryState, keyOfAnotherCaseIsNotTheMaximumKey)
{
    data->stored.SetInteger(L"MaxHistoryItems", 3, true);
    data->stored.SetStringList(listKey, UrisOf(Documents(2, L"saved")), true);
    State().RestoreState(data);
    EXPECT_TRUE(store->calls.empty());
}

// A store that lacks the settings part is passed over quietly in both directions. Saving leaves
// the state data without keys, and restoring stops after reading the keys even though both values
// are present.
TEST_F(HistoryState, storeWithoutSettingsSavesAndRestoresNothing)
{
    const auto plainStore = boost::make_shared<StoreWithoutSettings>();
    RegisterStore(plainStore);
    ExpectNothingShownOrReported();
    State().SaveState(data);
    EXPECT_TRUE(data->stored.GetKeys().empty());

    data->stored.SetInteger(maxKey, 5, true);
    data->stored.SetStringList(listKey, UrisOf(Documents(2)), true);
    // Drops what the save may have recorded, so that the exact comparison below covers the restore
    // alone.
    data->calls.clear();
    State().RestoreState(data);
    EXPECT_EQ(data->calls, std::vector<std::string>{"GetKeys"});
    EXPECT_TRUE(plainStore->entries.empty());
}

// Saving: each host call fails in turn with each kind of failure. The host's
// and the framework's failures are shown, anything else reaches the host; a
// maximum written before the failure stays written.
struct SaveFault
{
    const char* site;
    FaultKind kind;
};

class SaveFaults : public HistoryState, public testing::WithParamInterface<SaveFault>
{
};

// Each row arms one failure, saves two entries and checks three things: who learns of the failure,
// whether an exception leaves SaveState, and which keys remain in the state data.
TEST_P(SaveFaults, areShownAndKeepWhatWasWritten)
{
    const SaveFault& row = GetParam();
    // The character outside ASCII has to come through unchanged, because the expectation below
    // compares the whole text.
    const std::wstring message = L"cannot save: ÿ";
    Fill(Documents(2));
    // Copied into a std::string so that == compares the text and not two pointers. The name then
    // selects the fake to arm: the two setters belong to the state data, the other operations to
    // the store.
    const std::string site = row.site;
    if (site == "SetInteger" || site == "SetStringList")
        data->FailOn(site, FaultRaiser(row.kind, message));
    else
        store->FailOn(site, FaultRaiser(row.kind, message));
    const bool caught = row.kind != FaultKind::OtherException;
    EXPECT_CALL(*host.messages,
                ShowMessage(message, 8, 0, std::wstring(), std::wstring(), std::wstring(), true))
        .Times(caught ? 1 : 0);
    EXPECT_CALL(*host.reporter, ReportException(_, _, _)).Times(0);

    if (caught) {
        EXPECT_NO_THROW(State().SaveState(data));
    } else {
        EXPECT_THROW(State().SaveState(data), std::runtime_error);
    }

    // Follows from the order in which a save works: GetMaxHistoryItems, SetInteger, GetRootNode,
    // SetStringList. The maximum is in place only if one of the last two fails. The list is
    // written last, so no row may leave its key behind.
    const bool maximumWritten = site == "GetRootNode" || site == "SetStringList";
    EXPECT_EQ(data->HasKey(maxKey), maximumWritten);
    EXPECT_FALSE(data->HasKey(listKey));
}

// Crosses four operations with three kinds of failure, which gives twelve rows.
std::vector<SaveFault> AllSaveFaults()
{
    std::vector<SaveFault> rows;
    for (const char* site : {"GetMaxHistoryItems", "SetInteger", "GetRootNode", "SetStringList"}) {
        for (const auto kind :
             {FaultKind::HostException, FaultKind::FrameworkException, FaultKind::OtherException})
            rows.push_back({site, kind});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults, testing::ValuesIn(AllSaveFaults()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique; site and kind together tell the
                             // rows apart.
                             return std::string(info.param.site) + "_" + FaultName(info.param.kind);
                         });

// A host may destroy the plug-in inside one of its own calls; the plug-in
// must not touch itself afterwards (the sanitizer suite sees it if it does),
// and the operation still completes from what it had read.
struct HostDestroysPlugin
{
    const char* row;
    const char* during; // the state data's operation that destroys it
    bool restoring;
};

class PluginDestroyedByTheHost : public HistoryState,
                                 public testing::WithParamInterface<HostDestroysPlugin>
{
};

// Saving starts from twelve entries and a maximum of 25 and still has to end with 10 and ten
// entries; restoring starts from 25 and three saved strings and ends with 10 and three entries.
// The limits thus hold even when the plug-in disappears halfway.
TEST_P(PluginDestroyedByTheHost, operationCompletesWithoutTouchingThePlugin)
{
    const HostDestroysPlugin& row = GetParam();
    const auto paths = Documents(3);
    ExpectNothingShownOrReported();
    // FailOn runs whatever callable it is given. This one raises nothing; it destroys the plug-in
    // and lets the operation go on.
    data->FailOn(row.during, [this] { plugin.reset(); });
    // Taken while the plug-in exists. After the one call below the reference dangles and must not
    // be used again, which is why the checks look only at the store and the data.
    Oru::IState& state = State();
    if (row.restoring) {
        data->stored.SetInteger(maxKey, 25, true);
        data->stored.SetStringList(listKey, UrisOf(paths), true);
        state.RestoreState(data);
        EXPECT_EQ(store->GetMaxHistoryItems(), 10u);
        EXPECT_EQ(EntryPaths(), paths);
    } else {
        Fill(Documents(12));
        store->SetMaxHistoryItems(25);
        state.SaveState(data);
        EXPECT_EQ(data->stored.GetInteger(maxKey), 10u);
        EXPECT_EQ(data->stored.GetStringList(listKey).size(), 10u);
    }
    // Proves that the hook really ran; otherwise the test could pass without the plug-in ever
    // having been destroyed.
    EXPECT_EQ(plugin, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reentrancy, PluginDestroyedByTheHost,
    testing::Values(HostDestroysPlugin{"setIntegerWhileSaving", "SetInteger", false},
                    HostDestroysPlugin{"getIntegerWhileRestoring", "GetInteger", true}),
    [](const auto& info) { return std::string(info.param.row); });

// A failed lookup of the store is treated like a failing host call while saving: one message that
// contains the store's address, no exception for the caller and nothing written.
TEST_F(HistoryState, unresolvableStoreIsShownWhenSaving)
{
    UnregisterStore();
    EXPECT_CALL(*host.messages,
                ShowMessage(testing::HasSubstr(L"zentrova.history://"), 8, 0, _, _, _, true))
        .Times(1);
    EXPECT_NO_THROW(State().SaveState(data));
    EXPECT_TRUE(data->stored.GetKeys().empty());
}

// Restoring: the key list is read outside every handler; the entries are
// entered in an inner block that hands the framework's failures to the
// exception reporter; everything else of the host is shown.
enum class Outcome
{
    Propagates,
    Shown,
    Reported
};

struct RestoreSite
{
    const char* site;
    bool inner;          // inside the block that enters the entries
    bool maximumApplied; // the restored maximum is in force when it fails
};

struct RestoreFault
{
    RestoreSite site;
    FaultKind kind;
};

// The order of the checks matters, because GetKeys and foreign exceptions win over the rest. A
// framework failure in ClearHistory is Reported, the same failure in SetMaxHistoryItems is Shown,
// and in GetKeys it Propagates.
Outcome Expected(const RestoreFault& row)
{
    if (row.kind == FaultKind::OtherException || std::string(row.site.site) == "GetKeys")
        return Outcome::Propagates;
    if (row.site.inner && row.kind == FaultKind::FrameworkException)
        return Outcome::Reported;
    return Outcome::Shown;
}

class RestoreFaults : public HistoryState, public testing::WithParamInterface<RestoreFault>
{
};

// The store starts with a maximum of 4 and the state data holds 7, so the value found afterwards
// tells whether the failure came before or after the maximum was applied.
TEST_P(RestoreFaults, areHandledByTheirBlockAndKeepTheMaximum)
{
    const RestoreFault& row = GetParam();
    const std::wstring message = L"cannot restore";
    const auto current = Documents(2, L"current");
    Fill(current);
    store->SetMaxHistoryItems(4);
    data->stored.SetInteger(maxKey, 7, true);
    data->stored.SetStringList(listKey, UrisOf(Documents(3, L"saved")), true);
    const std::string site = row.site.site;
    if (site == "GetKeys" || site == "GetInteger" || site == "GetStringList")
        data->FailOn(site, FaultRaiser(row.kind, message));
    else
        store->FailOn(site, FaultRaiser(row.kind, message));
    const Outcome outcome = Expected(row);
    // Both expectations are set for each row, with a count of zero where the outcome is another
    // one. A failure that is both shown and reported would therefore be noticed.
    EXPECT_CALL(*host.messages,
                ShowMessage(message, 8, 0, std::wstring(), std::wstring(), std::wstring(), true))
        .Times(outcome == Outcome::Shown ? 1 : 0);
    // The reporter must receive the exception with its dynamic type intact; a copy sliced to the
    // base class would fail the cast in this matcher.
    EXPECT_CALL(*host.reporter,
                ReportException(AllOf(WhenDynamicCastTo<const Common::OruException&>(_),
                                      Property(&Common::Exception::GetExceptionMessage,
                                               testing::StrEq(message))),
                                true, Property(&Common::Path::AsString, testing::IsEmpty())))
        .Times(outcome == Outcome::Reported ? 1 : 0);

    if (outcome != Outcome::Propagates) {
        EXPECT_NO_THROW(State().RestoreState(data));
    } else if (row.kind == FaultKind::OtherException) {
        // Only failures that are neither the host's nor the framework's come here. The branch
        // below is left with the other two kinds raised by GetKeys.
        EXPECT_THROW(State().RestoreState(data), std::runtime_error);
    } else {
        EXPECT_THROW(State().RestoreState(data), Common::Exception);
    }

    EXPECT_EQ(store->GetMaxHistoryItems(), row.site.maximumApplied ? 7u : 4u);
    // Entering stops at the first failure: the saved entries never all
    // arrive, and the current ones go only once the history was cleared.
    const bool cleared = site == "ResolveNode";
    // When ClearHistory itself fails, the current entries are still there; only the rows for
    // ResolveNode expect an empty history.
    EXPECT_EQ(EntryPaths(), cleared ? std::vector<std::wstring>{} : current);
}

std::vector<RestoreFault> AllRestoreFaults()
{
    // Listed in the order in which a restore makes these calls. The maximum is applied before the
    // list is read, so maximumApplied turns true from GetStringList onwards. Six sites and three
    // kinds give eighteen rows.
    const RestoreSite sites[] = {
        {"GetKeys", false, false},
        {"GetInteger", false, false},
        {"SetMaxHistoryItems", false, false},
        {"GetStringList", true, true},
        {"ClearHistory", true, true},
        {"ResolveNode", true, true},
    };
    std::vector<RestoreFault> rows;
    for (const auto& site : sites) {
        for (const auto kind :
             {FaultKind::HostException, FaultKind::FrameworkException, FaultKind::OtherException})
            rows.push_back({site, kind});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Faults, RestoreFaults, testing::ValuesIn(AllRestoreFaults()),
                         [](const auto& info) {
                             return std::string(info.param.site.site) + "_" +
                                    FaultName(info.param.kind);
                         });

// There is no rollback: what was entered before the failure stays, and so does the maximum of 9.
TEST_F(HistoryState, frameworkFailureWhileEnteringKeepsWhatWasEntered)
{
    const auto saved = Documents(4, L"saved");
    data->stored.SetInteger(maxKey, 9, true);
    data->stored.SetStringList(listKey, UrisOf(saved), true);
    int resolved = 0;
    // The hook runs on each ResolveNode call and raises only on the third. A fourth call would
    // succeed, so the absence of the fourth entry shows that entering stopped and did not merely
    // skip one string.
    store->FailOn("ResolveNode", [&resolved] {
        if (++resolved == 3)
            RaiseFault(FaultKind::FrameworkException, L"store locked");
    });
    EXPECT_CALL(*host.reporter, ReportException(_, true, _)).Times(1);
    State().RestoreState(data);
    EXPECT_EQ(EntryPaths(), (std::vector<std::wstring>{saved[0], saved[1]}));
    EXPECT_EQ(store->GetMaxHistoryItems(), 9u);
}

} // namespace
