/*
 * Emits the document-opened and document-saved signals at the history plug-in and checks what
 * reaches the fake store, what the user is shown and what lands in Qt's warning log. Each test
 * prepares its expectations, faults or missing store first, then emits, then reads the store's
 * call log and entries. Tables of rows drive the tests of forwarding, of the excluded location and
 * of failing host calls; plain tests cover repeats, documents that are not files, a missing store
 * and a withdrawn application. The store, the host mocks and the dispatcher come from the shared
 * fixture.
 */
#include "HistoryPluginFixture.h"

#include "support/CapturedWarnings.h"
#include "support/Faults.h"

#include "host/Common/Exception.h"
#include "host/Common/URI.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace TestSupport;
using testing::_;

namespace {

class Recording : public HistoryPluginFixture
{
protected:
    // Must run before the emission, because gmock judges a call only against expectations that
    // already exist.
    void ExpectNothingShown()
    {
        // Wildcards in all seven places make a message of whatever kind or text fail the test.
        EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    }
};

enum class Signal
{
    Opened,
    Saved
};

struct ForwardCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* row;
    Signal signal;
    const wchar_t* name;
    bool flag;
};

// Each signal is sent once with a name and a true flag and once with an empty name and a false
// flag, so a dropped, fixed or defaulted argument shows up in one of the rows.
const ForwardCase forwardCases[] = {
    {"openedWithName", Signal::Opened, L"Quarterly report", true},
    {"openedEmptyNameFalseFlag", Signal::Opened, L"", false},
    {"savedWithName", Signal::Saved, L"Quarterly report", true},
    {"savedEmptyNameFalseFlag", Signal::Saved, L"", false},
};

class SignalForwarding : public Recording, public testing::WithParamInterface<ForwardCase>
{
};

TEST_P(SignalForwarding, reachesOnlyTheMatchingOperationUnchanged)
{
    const ForwardCase& row = GetParam();
    const std::wstring path = Document(L"report.odt");
    ExpectNothingShown();
    if (row.signal == Signal::Opened)
        EmitOpened(path, row.name, row.flag);
    else
        EmitSaved(path, row.name, row.flag);

    // An assertion rather than an expectation: front() on an empty vector would be undefined. The
    // size of one also proves that the other operation was not called.
    ASSERT_EQ(store->calls.size(), 1u);
    const auto& call = store->calls.front();
    EXPECT_EQ(call.operation, row.signal == Signal::Opened ? "RecordOpened" : "RecordSaved");
    EXPECT_EQ(call.uri, FileUri(path));
    EXPECT_EQ(call.name, row.name);
    EXPECT_EQ(call.flag, row.flag);
    // Looks at the resulting entries as well as the call log: the path must survive the way into a
    // URI and back.
    EXPECT_EQ(EntryPaths(), std::vector<std::wstring>{path});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalForwarding, testing::ValuesIn(forwardCases),
                         [](const auto& info) { return std::string(info.param.row); });

// The exclusion goes by whole folders, not by leading text: ".../excluded-not/a.txt" starts with
// ".../excluded" and is still recorded, while the folder itself and everything below it are not.
struct LocationCase
{
    const char* row;
    const wchar_t* path;
    bool recorded;
};

// The excluded location is MockHost::excludedLocation.
const LocationCase locationCases[] = {
    {"directlyInside", L"/var/lib/zentrova/excluded/a.txt", false},
    {"deepInside", L"/var/lib/zentrova/excluded/x/y/z.txt", false},
    {"theLocationItself", L"/var/lib/zentrova/excluded", false},
    {"siblingWithCommonPrefix", L"/var/lib/zentrova/excluded-not/a.txt", true},
    {"parentFolder", L"/var/lib/zentrova/a.txt", true},
    {"elsewhere", L"/home/ana/a.txt", true},
};

class ExcludedLocation : public Recording, public testing::WithParamInterface<LocationCase>
{
};

TEST_P(ExcludedLocation, keepsItsDocumentsOutOfTheHistory)
{
    const LocationCase& row = GetParam();
    ExpectNothingShown();
    // One lookup for each of the two emissions below, in recorded and excluded rows alike, so the
    // location is asked for afresh and not remembered from the first signal.
    EXPECT_CALL(*host.locations, GetLocation(std::wstring(), true)).Times(2);
    if (!row.recorded) {
        // Without a store any lookup would fail and show a message; an
        // excluded document must not even get that far.
        UnregisterStore();
    }
    EmitOpened(row.path);
    EmitSaved(row.path);
    // The fixture still holds the store after it was unregistered, so its counts can be read in
    // the excluded rows too.
    EXPECT_EQ(store->Count("RecordOpened"), row.recorded ? 1u : 0u);
    EXPECT_EQ(store->Count("RecordSaved"), row.recorded ? 1u : 0u);
    // Opening and then saving one document makes two calls but a single entry, hence 1 here and
    // not 2.
    EXPECT_EQ(store->GetItemCount(), row.recorded ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Locations, ExcludedLocation, testing::ValuesIn(locationCases),
                         [](const auto& info) { return std::string(info.param.row); });

TEST_F(Recording, everyEmissionIsRecordedAgain)
{
    EmitOpened(Document(L"a.txt"));
    EmitOpened(Document(L"a.txt"));
    EXPECT_EQ(store->Count("RecordOpened"), 2u);
    // The second recording of the same document reaches the store but adds no second entry.
    EXPECT_EQ(EntryPaths(), std::vector<std::wstring>{Document(L"a.txt")});
}

TEST_F(Recording, nonFileDocumentIsShownAsErrorAndNotRecorded)
{
    EXPECT_CALL(*host.messages, ShowMessage(testing::Not(testing::IsEmpty()), 8, 0, std::wstring(),
                                            std::wstring(), std::wstring(), true))
        .Times(1);
    // The URI is turned down before the excluded location is looked up.
    EXPECT_CALL(*host.locations, GetLocation(_, _)).Times(0);
    // Sent straight through the dispatcher, since the Emit helpers take a local path and this
    // document has none.
    dispatcher->DocumentOpened(Common::URI("https://example.org/a.txt", true), L"", false);
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(Recording, unresolvableStoreIsShownAsError)
{
    UnregisterStore();
    // Only the store's URI is required in the text, so the rest of the wording may change freely.
    EXPECT_CALL(*host.messages, ShowMessage(testing::HasSubstr(L"zentrova.history://"), 8, 0,
                                            std::wstring(), std::wstring(), std::wstring(), true))
        .Times(1);
    EXPECT_NO_THROW(EmitSaved(Document(L"a.txt")));
}

// Each host call of the recording fails in turn with each kind of failure.
enum class RecordingSite
{
    GetLocationService,
    GetLocation,
    RecordOpened,
    RecordSaved,
};

struct RecordingFault
{
    RecordingSite site;
    FaultKind kind;
    // The message service fails too, while showing the failure.
    bool showingFails;
};

// Connected after the plug-in: sees whether the emission went on past it.
class LaterReceiver : public sigslot::has_slots<sigslot::single_threaded>
{
public:
    // The parameters have to match those of the dispatcher's signals, or connect() does not
    // compile.
    void OnDocument(const Common::URI&, const std::wstring&, bool) { ++calls; }
    int calls = 0;
};

// The result names the test and is also the key given to the store's FailOn, so the spelling must
// stay that of the store's operations.
std::string SiteName(RecordingSite site)
{
    switch (site) {
    case RecordingSite::GetLocationService:
        return "GetLocationService";
    case RecordingSite::GetLocation:
        return "GetLocation";
    case RecordingSite::RecordOpened:
        return "RecordOpened";
    case RecordingSite::RecordSaved:
        break;
    }
    return "RecordSaved";
}

class RecordingFaults : public Recording, public testing::WithParamInterface<RecordingFault>
{
protected:
    static constexpr const wchar_t* message = L"the host failed: übel";

    // WillOnce also limits the two location calls to a single one: a second attempt after the
    // failure would fail the test. The record operations are not mocks, so their fault is set in
    // the fake store.
    void Inject(RecordingSite site, FaultKind kind)
    {
        switch (site) {
        case RecordingSite::GetLocationService:
            EXPECT_CALL(host.application, GetLocationService())
                .WillOnce(Failing<boost::shared_ptr<Oru::ILocationService>>(kind, message));
            break;
        case RecordingSite::GetLocation:
            EXPECT_CALL(*host.locations, GetLocation(_, _))
                .WillOnce(Failing<std::wstring>(kind, message));
            break;
        case RecordingSite::RecordOpened:
        case RecordingSite::RecordSaved:
            store->FailOn(SiteName(site), FaultRaiser(kind, message));
            break;
        }
    }

    // Only RecordSaved needs the saved signal; the two location sites are reached through the
    // opened signal.
    void Emit(RecordingSite site)
    {
        if (site == RecordingSite::RecordSaved)
            EmitSaved(Document(L"a.txt"));
        else
            EmitOpened(Document(L"a.txt"));
    }
};

// Nothing leaves the receiver into the emission: a host failure is shown,
// anything else, and a failure of showing it, goes to Qt's warning log.
TEST_P(RecordingFaults, hostFailureIsShownOnceAndTheEmissionGoesOn)
{
    const auto [site, kind, showingFails] = GetParam();
    Inject(site, kind);
    LaterReceiver later;
    // Connected to both signals because the row decides which one is emitted. Just one of them
    // fires, so the count is 1 in every row.
    dispatcher->DocumentOpened.connect(&later, &LaterReceiver::OnDocument);
    dispatcher->DocumentSaved.connect(&later, &LaterReceiver::OnDocument);
    // Host and framework exceptions are shown to the user; another exception is not shown and goes
    // to the log alone.
    const bool caught = kind != FaultKind::OtherException;
    const std::wstring showingFailure = L"the message box is gone";
    // The expectation is kept by reference so that the rows with a failing message service can add
    // their action to it.
    auto& report =
        EXPECT_CALL(*host.messages, ShowMessage(std::wstring(message), 8, 0, std::wstring(),
                                                std::wstring(), std::wstring(), true))
            .Times(caught ? 1 : 0);
    // Two messages fail in a row here: the one about the host's failure, then the one about that
    // message's own failure. Only after the second does the receiver give up and write to the log.
    if (showingFails) {
        report.WillOnce(Failing<int>(FaultKind::HostException, showingFailure));
        EXPECT_CALL(*host.messages, ShowMessage(showingFailure, 8, 0, std::wstring(),
                                                std::wstring(), std::wstring(), true))
            .WillOnce(Failing<int>(FaultKind::HostException, showingFailure));
    }
    EXPECT_CALL(*host.reporter, ReportException(_, _, _)).Times(0);

    // Has to exist before the emission to catch what is logged during it.
    CapturedWarnings warnings;
    EXPECT_NO_THROW(Emit(site));

    // A host exception that could be shown leaves 0 warnings. A foreign exception leaves 1, and so
    // does a host exception whose message fails.
    const std::size_t expectedWarnings = caught && !showingFails ? 0u : 1u;
    EXPECT_EQ(warnings.Messages().size(), expectedWarnings);
    if (!caught) {
        EXPECT_EQ(warnings.Containing("the host failed"), 1u);
    }
    if (showingFails) {
        EXPECT_EQ(warnings.Containing("the message box is gone"), 1u);
    }
    EXPECT_EQ(later.calls, 1);
    // The fake store logs a call even when it is told to fail, so the record sites count 1 and the
    // location sites 0.
    const bool storeReached =
        site == RecordingSite::RecordOpened || site == RecordingSite::RecordSaved;
    EXPECT_EQ(store->calls.size(), storeReached ? 1u : 0u);
    // Even where the store was reached, the failed recording left no entry.
    EXPECT_TRUE(EntryUris().empty());
}

// Gives 16 rows: four sites, each with three kinds of failure and one row whose message fails too.
// That last one uses a host exception, because a foreign one is never shown.
std::vector<RecordingFault> AllRecordingFaults()
{
    std::vector<RecordingFault> rows;
    for (const auto site : {RecordingSite::GetLocationService, RecordingSite::GetLocation,
                            RecordingSite::RecordOpened, RecordingSite::RecordSaved}) {
        for (const auto kind :
             {FaultKind::HostException, FaultKind::FrameworkException, FaultKind::OtherException})
            rows.push_back({site, kind, false});
        rows.push_back({site, FaultKind::HostException, true});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordingFaults, testing::ValuesIn(AllRecordingFaults()),
                         [](const auto& info) {
                             // Rows with a failing message need a name of their own; named by
                             // kind, they would repeat the name of the plain host exception row,
                             // and test names must be unique.
                             return SiteName(info.param.site) + "_" +
                                    (info.param.showingFails ? std::string("ShowingFails")
                                                             : FaultName(info.param.kind));
                         });

// A host that takes its application back while the plug-in still listens:
// the receiver cannot even report, and still lets nothing out.
TEST_F(Recording, emissionAfterTheHostWithdrewItsApplicationIsOnlyWarnedAbout)
{
    LaterReceiver later;
    dispatcher->DocumentOpened.connect(&later, &LaterReceiver::OnDocument);
    ExpectNothingShown();
    // Comes after the connections are made, so the plug-in still receives the signal but has no
    // application to ask or report to.
    module.Initialize(nullptr);
    CapturedWarnings warnings;
    EXPECT_NO_THROW(EmitOpened(Document(L"a.txt")));
    EXPECT_EQ(warnings.Containing("Plugin not initialized"), 1u);
    EXPECT_EQ(later.calls, 1);
    EXPECT_TRUE(store->calls.empty());
}

} // namespace
