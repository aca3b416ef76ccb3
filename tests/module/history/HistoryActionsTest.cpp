/*
 * Drives the history plug-in through HandleAction and pins its answers, the texts it writes into
 * an action state and the documents it opens. One table runs known and unknown identifiers through
 * probe, update and execute; single tests cover menu texts, list bounds, and a store or dispatcher
 * that changes between refresh and click; a second table lets one host call fail at a time. A test
 * prepares the store, sets its expectations and then calls the action, and the calls recorded by
 * the state show what was done and in which order.
 */
#include "HistoryPluginFixture.h"

#include "support/Faults.h"
#include "support/RecordingQtActionState.h"

#include "host/Common/OruException.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <cctype>
#include <stdexcept>

using namespace TestSupport;
using testing::_;
using testing::Property;

namespace {

// Positions count from 0 while the menu counts from 1, so ActionHistoryItem0 is the entry whose
// text starts with "&1".
std::wstring Position(std::uint32_t position)
{
    return L"ActionHistoryItem" + std::to_wstring(position);
}

// Entries 1 to 9 take their digit as the key, the tenth its zero.
std::wstring Numbered(std::uint32_t position)
{
    // The character after the ampersand is the key. Position 3 gives "&4"; position 9 gives "1&0",
    // because "&10" would claim the key 1 that the first entry already has.
    return position == 9 ? L"1&0" : L"&" + std::to_wstring(position + 1);
}

// Compares the string form of a URI argument, so an expectation can be written straight from the
// wide text that FileUri returns.
auto UriIs(const std::wstring& text)
{
    return Property(&Common::URI::toString, Common::ToSString(text));
}

// Adds a store filled with predictable names and a state with known old texts, so a test can tell
// a text that was left alone from one that was cleared or rewritten.
class HistoryActions : public HistoryPluginFixture
{
protected:
    // Entries "doc0.txt" ... in store order.
    std::vector<std::wstring> FillDocuments(std::size_t count)
    {
        std::vector<std::wstring> paths;
        for (std::size_t index = 0; index < count; ++index)
            paths.push_back(Document(L"doc" + std::to_wstring(index) + L".txt"));
        Fill(paths);
        return paths;
    }

    // A state that already shows something, as a menu entry from an
    // earlier refresh does.
    static boost::shared_ptr<RecordingActionState> ShownState()
    {
        auto state = boost::make_shared<RecordingActionState>();
        // The fields are assigned directly and not through the setters, so the call record starts
        // empty and a test can compare it as a whole.
        state->text = L"old text";
        state->toolTip = L"old tip";
        state->statusTip = L"old status";
        state->visible = true;
        return state;
    }

    // Has to run before the action, since gmock checks a call against the expectations that exist
    // when it arrives.
    void ExpectNoOpening() { EXPECT_CALL(*dispatcher, OpenDocument(_, _, _, _, _)).Times(0); }
};

// The dispatch table: every identifier with each of its three requests.
enum class Request
{
    Probe,       // probe set, update clear
    ProbeUpdate, // probe and update set: the probe wins
    Update,
    Execute
};

enum class Effect
{
    None,         // false, nothing touched
    Known,        // true, nothing touched
    ItemUpdated,  // true, state shows the entry
    ItemOpened,   // true, the entry is opened
    SettingsKnown // true, nothing touched: the store has settings
};

struct ActionCase
{
    std::wstring actionId;
    Request request;
    Effect effect;
    // Read only for rows that update or open an entry, where it also indexes the paths returned by
    // FillDocuments.
    std::uint32_t position;
};

std::string RequestName(Request request)
{
    // With no default label, a compiler can warn when a new request is not handled here; Execute
    // leaves the switch for the return below.
    switch (request) {
    case Request::Probe:
        return "probe";
    case Request::ProbeUpdate:
        return "probeUpdate";
    case Request::Update:
        return "update";
    case Request::Execute:
        break;
    }
    return "execute";
}

// Yields 99 rows: 10 positions with 4 requests, 3 for the properties action, and 14 unknown
// identifiers with 4 requests.
std::vector<ActionCase> AllActionCases()
{
    std::vector<ActionCase> rows;
    for (std::uint32_t position = 0; position < 10; ++position) {
        rows.push_back({Position(position), Request::Probe, Effect::Known, position});
        rows.push_back({Position(position), Request::ProbeUpdate, Effect::Known, position});
        rows.push_back({Position(position), Request::Update, Effect::ItemUpdated, position});
        rows.push_back({Position(position), Request::Execute, Effect::ItemOpened, position});
    }
    // Executing this identifier has no row because it shows a dialog; HistoryPropertiesTest.cpp
    // covers that.
    rows.push_back({L"HistoryNodeProperties", Request::Probe, Effect::Known, 0});
    rows.push_back({L"HistoryNodeProperties", Request::ProbeUpdate, Effect::Known, 0});
    rows.push_back({L"HistoryNodeProperties", Request::Update, Effect::SettingsKnown, 0});
    // Near misses of the real identifiers. "/" and ":" are the characters right before "0" and
    // right after "9", so they catch a digit check that is off by one, and "ActionHistoryItem10"
    // catches one that reads a single digit and ignores the rest.
    for (const wchar_t* unknown :
         {L"", L"actionhistoryitem0", L"ACTIONHISTORYITEM0", L"ActionHistoryItem0 ",
          L" ActionHistoryItem0", L"ActionHistoryItem10", L"ActionHistoryItem",
          L"ActionHistoryItemA", L"ActionHistoryItem/", L"ActionHistoryItem:",
          L"historynodeproperties", L"HistoryNodeProperties ", L"HistoryNodePropertiesX",
          L"RecentorPlugin"}) {
        for (const auto request :
             {Request::Probe, Request::ProbeUpdate, Request::Update, Request::Execute})
            rows.push_back({unknown, request, Effect::None, 0});
    }
    return rows;
}

class ActionDispatch : public HistoryActions, public testing::WithParamInterface<ActionCase>
{
};

TEST_P(ActionDispatch, answersAndActsAsTheTableSays)
{
    const ActionCase& row = GetParam();
    // Twelve documents are more than the ten positions, so an entry exists for whichever position
    // the row names.
    const auto paths = FillDocuments(12);
    const auto state = ShownState();
    const bool touchesStore = row.effect == Effect::ItemUpdated || row.effect == Effect::ItemOpened;
    if (row.effect == Effect::ItemOpened) {
        EXPECT_CALL(*dispatcher, OpenDocument(UriIs(FileUri(paths[row.position])), std::wstring(),
                                              std::wstring(), 35, std::wstring()))
            .Times(1);
    } else {
        ExpectNoOpening();
    }
    // Opening finds the dispatcher through GetPlugin, so the ban on plug-in lookups covers just
    // the other rows.
    if (row.effect != Effect::ItemOpened)
        EXPECT_CALL(*host.plugins, GetPlugin(_, _)).Times(0);
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);

    // Two flags carry four requests: update alone refreshes, probe with or without update only
    // asks, and neither flag means execute.
    const bool update = row.request == Request::Update || row.request == Request::ProbeUpdate;
    const bool probe = row.request == Request::Probe || row.request == Request::ProbeUpdate;
    const bool result = Actions().HandleAction(row.actionId, update, state, probe);

    EXPECT_EQ(result, row.effect != Effect::None);
    // The count is 1 when the test's own pointer is the last one; a copy held by the plug-in would
    // make it 2.
    EXPECT_EQ(state.use_count(), 1) << "the plug-in kept the action state";
    // Counts the reads of the store: one for an update or an opening, none for probes, unknown
    // identifiers and the properties action.
    EXPECT_EQ(store->Count("GetRootNode"), touchesStore ? 1u : 0u);
    if (row.effect == Effect::ItemUpdated) {
        EXPECT_TRUE(state->visible);
        EXPECT_EQ(state->text,
                  Numbered(row.position) + L" doc" + std::to_wstring(row.position) + L".txt");
        EXPECT_EQ(state->toolTip, paths[row.position]);
        EXPECT_EQ(state->statusTip, paths[row.position]);
    } else {
        EXPECT_TRUE(state->calls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ActionDispatch, testing::ValuesIn(AllActionCases()),
                         [](const testing::TestParamInfo<ActionCase>& info) {
                             std::string id;
                             // Test names may hold only letters, digits and underscores. The range
                             // check comes first because isalnum is undefined for values beyond
                             // unsigned char, such as a wide character above 255.
                             for (const wchar_t c : info.param.actionId)
                                 id += (c < 128 && std::isalnum(static_cast<int>(c)))
                                           ? static_cast<char>(c)
                                           : '_';
                             // The index keeps names unique: "ActionHistoryItem/" and
                             // "ActionHistoryItem:" both turn into "ActionHistoryItem_".
                             return (id.empty() ? "empty" : id) + "_" +
                                    RequestName(info.param.request) + "_" +
                                    std::to_string(info.index);
                         });

TEST_F(HistoryActions, entriesBeyondTheStoreAreHiddenAndKeepTheirText)
{
    const auto paths = FillDocuments(3);
    for (std::uint32_t position = 0; position < 3; ++position) {
        const auto state = ShownState();
        Update(Position(position), state);
        EXPECT_TRUE(state->visible);
        // Comparing the whole record fixes the order too: visibility is set and read back before
        // the first text is written. Position 0 yields "SetText(&1 doc0.txt)".
        EXPECT_EQ(state->calls,
                  (std::vector<std::wstring>{L"SetVisible(true)", L"IsVisible",
                                             L"SetText(&" + std::to_wstring(position + 1) +
                                                 L" doc" + std::to_wstring(position) + L".txt)",
                                             L"SetToolTip(" + paths[position] + L")",
                                             L"SetStatusTip(" + paths[position] + L")"}));
    }
    // Positions 3 to 9 have no entry, yet the update still returns true, because the identifier is
    // known. The texts stay as they were since the entry is hidden anyway.
    for (std::uint32_t position = 3; position < 10; ++position) {
        const auto state = ShownState();
        EXPECT_TRUE(Update(Position(position), state));
        EXPECT_EQ(state->calls, (std::vector<std::wstring>{L"SetVisible(false)", L"IsVisible"}));
        EXPECT_EQ(state->text, L"old text");
        EXPECT_EQ(state->toolTip, L"old tip");
    }
}

TEST_F(HistoryActions, tenthEntryIsNumberedTenWithZeroAsItsKey)
{
    FillDocuments(12);
    const auto state = ShownState();
    Update(L"ActionHistoryItem9", state);
    EXPECT_EQ(state->text, L"1&0 doc9.txt");
    const auto qtState = boost::make_shared<RecordingQtActionState>();
    Actions().HandleAction(L"ActionHistoryItem9", true, qtState, false);
    // Index 2 is the text because SetVisible and IsVisible are recorded before it. at() throws on
    // a shorter record instead of reading past its end.
    EXPECT_EQ(qtState->calls.at(2), L"SetText(1&0 doc9.txt)");
}

TEST_F(HistoryActions, ampersandOfANameIsDoubledInTheMenuTextOnly)
{
    const std::wstring path = Document(L"Tom & Jerry && Co&.txt");
    Fill({path});
    const auto state = ShownState();
    Update(L"ActionHistoryItem0", state);
    // Each ampersand is doubled by itself: "&" becomes "&&", "&&" becomes "&&&&", and the one
    // before the extension is no exception. Left single, it would be taken as a key mark and
    // vanish from the menu.
    EXPECT_EQ(state->text, L"&1 Tom && Jerry &&&& Co&&.txt");
    EXPECT_EQ(state->toolTip, path);
    EXPECT_EQ(state->statusTip, path);
}

TEST_F(HistoryActions, nameIsShownAsTheStoreGivesIt)
{
    // The 300 characters would expose any shortening, and "50%" and "%1" any use of the name as a
    // format string.
    const std::wstring longName(300, L'x');
    const std::wstring path = Document(longName + L" 50% %1 done.txt");
    Fill({path});
    const auto state = ShownState();
    Update(L"ActionHistoryItem0", state);
    EXPECT_EQ(state->text, L"&1 " + longName + L" 50% %1 done.txt");
}

TEST_F(HistoryActions, stateThatStaysVisibleCannotReachPastTheList)
{
    // A host state may overrule the visibility; the list is still the bound.
    class StickyState : public RecordingActionState
    {
    public:
        bool IsVisible() const override
        {
            // The base call keeps the query in the record; its answer is dropped, so the plug-in
            // is told that an entry it has just hidden is visible.
            RecordingActionState::IsVisible();
            return true;
        }
    };
    FillDocuments(2);
    const auto state = boost::make_shared<StickyState>();
    EXPECT_TRUE(Update(L"ActionHistoryItem5", state));
    EXPECT_EQ(state->calls, (std::vector<std::wstring>{L"SetVisible(false)", L"IsVisible"}));
}

// Position 2 in a list of two equals the list's size. A check written as position > size would let
// it through, though it would still stop position 5 in the test above.
TEST_F(HistoryActions, stateThatStaysVisibleCannotReachTheEndOfTheList)
{
    class StickyState : public RecordingActionState
    {
    public:
        bool IsVisible() const override
        {
            RecordingActionState::IsVisible();
            return true;
        }
    };
    FillDocuments(2);
    const auto state = boost::make_shared<StickyState>();
    EXPECT_TRUE(Update(L"ActionHistoryItem2", state));
    EXPECT_EQ(state->calls, (std::vector<std::wstring>{L"SetVisible(false)", L"IsVisible"}));
}

// A host that hands no state to update must not crash the module; nothing
// was brought up to date, so the update does not claim to have handled it.
TEST_F(HistoryActions, updateWithoutActionStateChangesNothingAndIsNotHandled)
{
    FillDocuments(1);
    EXPECT_FALSE(Actions().HandleAction(L"ActionHistoryItem0", true, nullptr, false));
    // A probe has no use for a state, so the same null pointer does not change its answer.
    EXPECT_TRUE(Actions().HandleAction(L"ActionHistoryItem0", false, nullptr, true));
    EXPECT_EQ(store->Count("GetRootNode"), 0u);
}

TEST_F(HistoryActions, executingWithoutDispatcherDoesNothing)
{
    FillDocuments(3);
    host.UnregisterPlugin(TestDispatcherPlugin::pluginId);
    ExpectNoOpening();
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    // The result is true although nothing opens: it says that the identifier was handled, not that
    // a document was opened.
    EXPECT_TRUE(Execute(L"ActionHistoryItem0"));
}

TEST_F(HistoryActions, executingReadsTheStoreAgain)
{
    FillDocuments(3);
    Update(L"ActionHistoryItem0", ShownState());
    const std::wstring newest = Document(L"newest.txt");
    // The announcement arrives after the refresh and moves the new document to position 0. The
    // click must open what the store holds now, not doc0.txt, which the menu last showed.
    EmitOpened(newest);
    EXPECT_CALL(*dispatcher, OpenDocument(UriIs(FileUri(newest)), _, _, _, _)).Times(1);
    EXPECT_TRUE(Execute(L"ActionHistoryItem0"));
}

TEST_F(HistoryActions, executingAPositionTheStoreNoLongerHoldsOpensNothing)
{
    FillDocuments(3);
    Update(L"ActionHistoryItem2", ShownState());
    // Shrinking the store after the refresh leaves the menu with a stale entry at position 2,
    // which a click can still name.
    store->SetMaxHistoryItems(1);
    ExpectNoOpening();
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    EXPECT_TRUE(Execute(L"ActionHistoryItem2"));
}

TEST_F(HistoryActions, executingThePositionJustPastTheListOpensNothing)
{
    FillDocuments(3);
    Update(L"ActionHistoryItem2", ShownState());
    // Two entries remain, so position 2 equals the new size: the boundary case of the bound check
    // on the execute path.
    store->SetMaxHistoryItems(2);
    ExpectNoOpening();
    EXPECT_TRUE(Execute(L"ActionHistoryItem2"));
}

TEST_F(HistoryActions, dispatcherRegisteredAfterThePluginStillOpens)
{
    FillDocuments(1);
    // The plug-in was created while the fixture's own dispatcher was registered. Swapping it
    // afterwards shows that the dispatcher is looked up on execution and not kept from creation.
    host.UnregisterPlugin(TestDispatcherPlugin::pluginId);
    const auto late = RegisterDispatcher();
    EXPECT_CALL(*late, OpenDocument(_, _, _, 35, _)).Times(1);
    EXPECT_TRUE(Execute(L"ActionHistoryItem0"));
}

// Each host call of the actions fails in turn with each kind of failure;
// the actions catch nothing, so every failure reaches the host as it was.
enum class ActionSite
{
    GetRootNode,
    SetVisible,
    IsVisible,
    LocationOfEntry,
    SetText,
    SetToolTip,
    SetStatusTip,
    // The same store call as GetRootNode, but reached by executing instead of updating.
    OpenGetRootNode,
    GetPluginManager,
    GetPlugin,
    OpenDocument,
};

struct ActionFault
{
    ActionSite site;
    // Also passed to FailOn for the state's own calls, so for those sites it must be spelled
    // exactly like the method.
    const char* name;
    FaultKind kind;
};

class ActionFaults : public HistoryActions, public testing::WithParamInterface<ActionFault>
{
protected:
    static constexpr const wchar_t* message = L"host call failed";

    // Arms a single fault, after the store is filled and before the action runs. Faults of the
    // store and the state are set on those objects; faults of the application, the plug-in manager
    // and the dispatcher are set as mock expectations.
    void Inject(const ActionFault& row, RecordingActionState& state)
    {
        switch (row.site) {
        case ActionSite::GetRootNode:
        case ActionSite::OpenGetRootNode:
            store->FailOn("GetRootNode", FaultRaiser(row.kind, message));
            break;
        case ActionSite::SetVisible:
        case ActionSite::IsVisible:
        case ActionSite::SetText:
        case ActionSite::SetToolTip:
        case ActionSite::SetStatusTip:
            state.FailOn(row.name, FaultRaiser(row.kind, message));
            break;
        case ActionSite::LocationOfEntry:
            break; // the entry itself is the fault, see Run
        case ActionSite::GetPluginManager:
            EXPECT_CALL(host.application, GetPluginManager())
                .WillOnce(Failing<boost::shared_ptr<Oru::IPluginManager>>(row.kind, message));
            break;
        case ActionSite::GetPlugin:
            EXPECT_CALL(*host.plugins, GetPlugin(_, _))
                .WillOnce(Failing<boost::shared_ptr<Oru::IPlugin>>(row.kind, message));
            break;
        case ActionSite::OpenDocument:
            EXPECT_CALL(*dispatcher, OpenDocument(_, _, _, _, _))
                .WillOnce(Failing<bool>(row.kind, message));
            break;
        }
    }

    // Tells which request reaches a site. A new site on the execute path has to be listed here, or
    // the test would send an update that never gets to it.
    static bool IsUpdate(ActionSite site)
    {
        return site != ActionSite::OpenGetRootNode && site != ActionSite::GetPluginManager &&
               site != ActionSite::GetPlugin && site != ActionSite::OpenDocument;
    }
};

TEST_P(ActionFaults, reachTheHostUnchangedAndShowNothing)
{
    const ActionFault& row = GetParam();
    if (row.site == ActionSite::LocationOfEntry) {
        // A stored entry that is no local file: its path cannot be shown.
        store->ShowOnly(boost::make_shared<Persistence::DirectoryNode>(
            Common::URI("https://example.org/report.pdf", true),
            Common::Path(std::wstring(), L"report.pdf")));
    } else {
        FillDocuments(1);
    }
    auto state = ShownState();
    Inject(row, *state);
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    EXPECT_CALL(*host.reporter, ReportException(_, _, _)).Times(0);

    const auto act = [&] {
        Actions().HandleAction(L"ActionHistoryItem0", IsUpdate(row.site), state, false);
    };
    // EXPECT_THROW needs its type at compile time, so each kind of fault has a case of its own.
    switch (row.kind) {
    case FaultKind::HostException:
        EXPECT_THROW(act(), Common::Exception);
        break;
    case FaultKind::FrameworkException:
        EXPECT_THROW(act(), Common::OruException);
        break;
    case FaultKind::OtherException:
        EXPECT_THROW(act(), std::runtime_error);
        break;
    }
    // Unwinding must release the state as well. The lambda captures it by reference and so adds
    // nothing to the count.
    EXPECT_EQ(state.use_count(), 1);
    // Nothing after the failing call took place.
    if (row.site != ActionSite::SetStatusTip) {
        EXPECT_EQ(state->statusTip, L"old status");
    }
}

// Yields 31 rows: ten sites with three kinds of failure each, and LocationOfEntry with one.
std::vector<ActionFault> AllActionFaults()
{
    const std::pair<ActionSite, const char*> sites[] = {
        {ActionSite::GetRootNode, "GetRootNode"},
        {ActionSite::SetVisible, "SetVisible"},
        {ActionSite::IsVisible, "IsVisible"},
        {ActionSite::LocationOfEntry, "LocationOfEntry"},
        {ActionSite::SetText, "SetText"},
        {ActionSite::SetToolTip, "SetToolTip"},
        {ActionSite::SetStatusTip, "SetStatusTip"},
        {ActionSite::OpenGetRootNode, "OpenGetRootNode"},
        {ActionSite::GetPluginManager, "GetPluginManager"},
        {ActionSite::GetPlugin, "GetPlugin"},
        {ActionSite::OpenDocument, "OpenDocument"},
    };
    std::vector<ActionFault> rows;
    for (const auto& site : sites) {
        if (site.first == ActionSite::LocationOfEntry) {
            // The host library raises only its own kind here.
            rows.push_back({site.first, site.second, FaultKind::HostException});
            continue;
        }
        for (const auto kind :
             {FaultKind::HostException, FaultKind::FrameworkException, FaultKind::OtherException})
            rows.push_back({site.first, site.second, kind});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Faults, ActionFaults, testing::ValuesIn(AllActionFaults()),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_" + FaultName(info.param.kind);
                         });

} // namespace
