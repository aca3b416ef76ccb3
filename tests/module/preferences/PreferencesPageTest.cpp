// The page as the host's preferences framework drives it: the plug-in the
// host created, building into a widget the host names by native handle.

#include "PreferencesFixture.h"

#include "framework/IIdentifiable.h"
#include "framework/IPreferencesHandler.h"
#include "host/Application/PreferencesManager.h"
#include "host/Common/Exception.h"
#include "host/Common/OruException.h"
#include "host/Persistence/IFileStore.h"

#include <boost/make_shared.hpp>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using testing::_;
using testing::Return;
using testing::Throw;

namespace {

const std::wstring Headline = L"Reloading of the default values failed.";
// The reported error's own message follows directly after this text, so tests append it or check
// for this beginning.
const std::wstring DetailsLead =
    L"The preferences file RecentorPluginPreferences.xml is missing or corrupt. The default "
    L"values could not be restored. The error message reported is: ";
// Put around a label's plain words, together with the tail, to form the whole expected text: the
// labels are compared markup included.
const QString RichTextHead = QStringLiteral(
    "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body style=\" white-space: "
    "pre-wrap; font-family:MS Shell Dlg; font-weight:400; font-style:normal; "
    "text-decoration:none;\"><p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
    "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">");
const QString RichTextTail = QStringLiteral("</p></body></html>");

// A store that resolves but keeps no settings.
class StoreWithoutSettings : public Persistence::IFileStore
{
public:
    // Both lookups answer with a null node and do not throw, so the store itself raises no failure
    // that could be reported.
    boost::shared_ptr<Persistence::DirectoryNode>
    ResolveNode(const Common::URI&, Common::ILogContext&, unsigned int) override
    {
        return {};
    }
    boost::shared_ptr<Persistence::DirectoryNode> GetRootNode(Common::ILogContext&) override
    {
        return {};
    }
};

// Adds nothing to the fixture; it gives the plain tests a suite of their own beside the
// parameterised ones.
class PreferencesPageTest : public PreferencesFixture
{
};

TEST_F(PreferencesPageTest, pageShowsTheStoredMaximumAndOffersClearingWhenThereAreItems)
{
    Prepare(7, 2);
    BuildPage();
    // Stops the test here if the form was not built, since the next lines dereference the pointer.
    ASSERT_NE(PageSpinBox(), nullptr);
    EXPECT_EQ(PageSpinBox()->value(), 7);
    EXPECT_EQ(PageSpinBox()->minimum(), 1);
    EXPECT_EQ(PageSpinBox()->maximum(), 10);
    EXPECT_TRUE(PageClearButton()->isEnabled());
}

// Clearing is offered exactly when the history holds at least one item, both
// when the page is built and when it is refreshed after restoring defaults.
struct ClearOffer
{
    // Serves both as the case's name and as its printed form in a failure.
    const char* name;
    // Entries in the store when the button is finally checked, not necessarily when the page is
    // built.
    std::size_t items;
    // True if the page reaches its final state through RestoreDefaults and not through being
    // built.
    bool refreshed;
    bool enabled;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ClearOffer& row, std::ostream* out)
{
    *out << row.name;
}

class ClearOfferTest : public PreferencesFixture, public testing::WithParamInterface<ClearOffer>
{
};

TEST_P(ClearOfferTest, clearButtonIsEnabledExactlyWhenThereAreItems)
{
    const ClearOffer& row = GetParam();
    // A refreshed row is first built in the opposite state, so that the refresh has to change the
    // button. With 0 items the page is built over 1 - 0 = 1 entry and starts enabled; with 1 item
    // it is built over 1 - 1 = 0 entries and starts disabled.
    Prepare(5, row.refreshed ? 1 - std::min<std::size_t>(row.items, 1) : row.items);
    BuildPage();
    if (row.refreshed) {
        // This changes the store alone; the page learns of it through the RestoreDefaults call
        // that follows.
        Prepare(5, row.items);
        Handler().RestoreDefaults(pageId);
    }
    EXPECT_EQ(PageClearButton()->isEnabled(), row.enabled);
}

INSTANTIATE_TEST_SUITE_P(Counts, ClearOfferTest,
                         testing::Values(ClearOffer{"builtEmpty", 0, false, false},
                                         ClearOffer{"builtWithOne", 1, false, true},
                                         ClearOffer{"builtWithTwo", 2, false, true},
                                         ClearOffer{"refreshedEmpty", 0, true, false},
                                         ClearOffer{"refreshedWithOne", 1, true, true}),
                         [](const testing::TestParamInfo<ClearOffer>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ within the suite.
                             return std::string(info.param.name);
                         });

// setupUi gives the page the form's designed size; the page is then fitted
// to what its contents need.
TEST_F(PreferencesPageTest, pageIsFittedToItsContentsAfterTheFormIsBuilt)
{
    Prepare(4, 1);
    BuildPage();
    // 227 by 115 is the form's designed size. If the contents happened to need just that, the next
    // check would pass without any fitting.
    ASSERT_NE(page.sizeHint(), QSize(227, 115)) << "the fit would not show";
    EXPECT_EQ(page.size(), page.sizeHint());
}

// A clear that failed stays pending for the next Apply, unless the page is
// loaded afresh in between (restoring the defaults does that).
TEST_F(PreferencesPageTest, reloadingThePageDropsAPendingClear)
{
    Prepare(6, 2);
    BuildPage();
    // With 5 as the answer to this prompt the click goes on to call ClearHistory, as the assertion
    // below confirms.
    ON_CALL(*host.messages, ShowMessage(_, 0x180, 2, _, _, _, _)).WillByDefault(Return(5));
    store->FailOn("ClearHistory", [] { throw Common::Exception(L"History locked."); });
    PageClearButton()->click();
    ASSERT_EQ(store->Count("ClearHistory"), 1u);
    // An empty function lifts the failure, so a clear still pending at Apply would now succeed and
    // be noticed: the count would rise to 2 and the entries would go.
    store->FailOn("ClearHistory", {});
    Handler().RestoreDefaults(pageId);
    Handler().Apply();
    EXPECT_EQ(store->Count("ClearHistory"), 1u);
    EXPECT_EQ(store->GetItemCount(), 2u);
}

TEST_F(PreferencesPageTest, formTextsAndNamesAreTheFormsOwn)
{
    Prepare(4, 0);
    // Named before building, because the form must leave the name of a widget it does not own as
    // it is.
    page.setObjectName(QStringLiteral("hostPage"));
    BuildPage();
    EXPECT_EQ(page.objectName(), QStringLiteral("hostPage"));
    const auto labels = page.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("label"))->text(),
              RichTextHead + QStringLiteral("Recent file list contains:") + RichTextTail);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("label_2"))->text(),
              RichTextHead + QStringLiteral("items") + RichTextTail);
    // The ampersand marks the keyboard shortcut and is part of what text() returns.
    EXPECT_EQ(PageClearButton()->text(), QStringLiteral("Clear Recent &File List"));
}

TEST_F(PreferencesPageTest, anotherPagesIdBuildsNothingAndReadsNothing)
{
    Prepare(7, 2);
    // The handle is a good one, so the foreign page id is the only reason for nothing to be built.
    Handler().CreatePage(L"OtherPlugin_Options", page.winId());
    EXPECT_TRUE(page.children().isEmpty());
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(PreferencesPageTest, handleOfNoWidgetBuildsNothingAndReadsNothing)
{
    Prepare(7, 2);
    // The handle is taken from a widget that is destroyed at the end of the block. The number
    // stays, but no widget answers to it any more.
    WId stale = 0;
    {
        QWidget gone;
        stale = gone.winId();
    }
    Handler().CreatePage(pageId, stale);
    EXPECT_EQ(PageSpinBox(), nullptr);
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(PreferencesPageTest, storeWithoutSettingsLeavesTheFormsStartValuesSilently)
{
    RegisterStore(boost::make_shared<StoreWithoutSettings>());
    // Expectations have to be in place before the call they watch, so this precedes BuildPage.
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    BuildPage();
    // 4 is the form's own start value; nothing was read that could replace it.
    EXPECT_EQ(PageSpinBox()->value(), 4);
    EXPECT_FALSE(PageClearButton()->isEnabled());
}

TEST_F(PreferencesPageTest, applyWritesWhatThePageShows)
{
    Prepare(3, 1);
    BuildPage();
    // Only the control changes here. The store keeps 3 until Apply writes the 9.
    PageSpinBox()->setValue(9);
    Handler().Apply();
    EXPECT_EQ(store->GetMaxHistoryItems(), 9u);
    // No clear was asked for, so Apply leaves the one entry alone.
    EXPECT_EQ(store->GetItemCount(), 1u);
}

// The host's framework may destroy its page and keep the plug-in; the form's
// pointers must not be used then.
TEST_F(PreferencesPageTest, applyAfterThePageIsGoneWritesNothing)
{
    Prepare(3, 1);
    {
        // Destroying this widget also destroys the form's controls, which are its children, while
        // the plug-in that built them lives on.
        QWidget shortLived;
        Handler().CreatePage(pageId, shortLived.winId());
    }
    // Drops the calls made while the page was built, so that the count below covers Apply alone.
    store->calls.clear();
    Handler().Apply();
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 0u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 3u);
}

TEST_F(PreferencesPageTest, restoringDefaultsAfterThePageIsGoneReadsNothingIntoIt)
{
    Prepare(3, 1);
    {
        QWidget shortLived;
        Handler().CreatePage(pageId, shortLived.winId());
    }
    // Building the page read the store; without clearing the log, those reads would be counted
    // against RestoreDefaults.
    store->calls.clear();
    Handler().RestoreDefaults(pageId);
    EXPECT_EQ(store->Count("GetMaxHistoryItems"), 0u);
    EXPECT_EQ(store->Count("GetItemCount"), 0u);
}

struct Reloaded
{
    const char* name;
    // What the store holds throughout the failed build and the reload, and what Apply must write
    // back in the end.
    std::uint32_t stored;
};

void PrintTo(const Reloaded& row, std::ostream* out)
{
    *out << row.name;
}

class ReloadedMaximumTest : public PreferencesFixture, public testing::WithParamInterface<Reloaded>
{
};

// A maximum that could not be read when the page was built, and was read
// when the page was loaded again, is the page's own: Apply writes it, also
// over a change made meanwhile elsewhere, as it writes any value shown.
TEST_P(ReloadedMaximumTest, isWrittenByTheNextApply)
{
    const std::uint32_t stored = GetParam().stored;
    Prepare(stored, 2);
    // Only the reading of the maximum fails. The page is still built, and the error is shown once,
    // as the expectation below demands.
    store->FailOn("GetMaxHistoryItems", [] { throw Common::Exception(L"Settings locked."); });
    EXPECT_CALL(*host.messages, ShowMessage(std::wstring(L"Settings locked."), 8, 0, std::wstring(),
                                            std::wstring(), std::wstring(), true));
    BuildPage();
    // Reading works again from here, so RestoreDefaults can load the stored value into the page.
    store->FailOn("GetMaxHistoryItems", {});
    Handler().RestoreDefaults(pageId);
    ASSERT_EQ(PageSpinBox()->value(), static_cast<int>(stored));
    // 7 differs from both rows' values, so the write by Apply is visible: the store goes from 7
    // back to 6, or from 7 back to 4.
    store->SetMaxHistoryItems(7);
    // The line above was itself a SetMaxHistoryItems call and must not be counted as Apply's.
    store->calls.clear();
    Handler().Apply();
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 1u);
    EXPECT_EQ(store->GetMaxHistoryItems(), stored);
}

// The form starts at 4: a reload that shows 4 changes nothing on screen.
INSTANTIATE_TEST_SUITE_P(Maxima, ReloadedMaximumTest,
                         testing::Values(Reloaded{"otherThanTheFormsStartValue", 6},
                                         Reloaded{"theFormsStartValue", 4}),
                         [](const testing::TestParamInfo<Reloaded>& info) {
                             return std::string(info.param.name);
                         });

struct OutOfRange
{
    const char* name;
    // Unsigned and of full 32-bit width, so it can hold values that the spin box's int cannot.
    std::uint32_t stored;
    // The stored value brought into the spin box's range of 1 to 10.
    int shown;
};

void PrintTo(const OutOfRange& row, std::ostream* out)
{
    *out << row.name;
}

class OutOfRangeMaximumTest : public PreferencesFixture,
                              public testing::WithParamInterface<OutOfRange>
{
};

TEST_P(OutOfRangeMaximumTest, showsClampedAndTheNextApplyWritesTheClampedValue)
{
    Prepare(GetParam().stored, 0);
    BuildPage();
    EXPECT_EQ(PageSpinBox()->value(), GetParam().shown);
    // Nobody touched the control, yet Apply has to write: a stored 25 is shown as 10 and becomes
    // 10 in the store.
    Handler().Apply();
    EXPECT_EQ(store->GetMaxHistoryItems(), static_cast<std::uint32_t>(GetParam().shown));
}

// The last two rows do not fit a signed int. Converted before clamping, 0x80000001 would typically
// turn negative and end up as 1, so the expected 10 requires clamping the unsigned value first.
INSTANTIATE_TEST_SUITE_P(Maxima, OutOfRangeMaximumTest,
                         testing::Values(OutOfRange{"zero", 0, 1}, OutOfRange{"twentyFive", 25, 10},
                                         OutOfRange{"aboveIntRange", 0x80000001u, 10},
                                         OutOfRange{"largest", 0xFFFFFFFFu, 10}),
                         [](const testing::TestParamInfo<OutOfRange>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PreferencesPageTest, identifiesItselfAndTheHistoryPluginAsOwner)
{
    EXPECT_EQ(preferences->GetId(), L"RecentorPlugin.plugin.RecentorPluginPreferences");
    // The same id under which the fixture registers the history plug-in with the host.
    EXPECT_EQ(Handler().GetOwnerPluginId(), L"RecentorPlugin.plugin.RecentorPlugin");
}

TEST_F(PreferencesPageTest, helpOpensTheHistoryTopicForItsOwnPageOnly)
{
    // Two calls are made below but one topic is expected, so the call with the foreign page id
    // must open nothing.
    EXPECT_CALL(*host.help, ShowHelpTopic(std::wstring(L"Client/dl_preferences_history.html")))
        .Times(1);
    Handler().ShowHelp(pageId);
    Handler().ShowHelp(L"OtherPlugin_Options");
}

TEST_F(PreferencesPageTest, restoreDefaultsReloadsTheHistoryPluginAndRefreshesThePage)
{
    Prepare(3, 0);
    BuildPage();
    // Matched by address: a matcher holding a reference would keep the
    // plug-in alive past the module.
    const Oru::IPlugin* historyPlugin = history.get();
    EXPECT_CALL(*host.preferences,
                RestorePluginDefaults(
                    testing::Truly([historyPlugin](const boost::shared_ptr<Oru::IPlugin>& plugin) {
                        // Compares bare pointers; the lambda captures no shared_ptr.
                        return plugin.get() == historyPlugin;
                    }),
                    std::wstring(L"RecentorPluginPreferences.xml")))
        .WillOnce([this](boost::shared_ptr<Oru::IPlugin>, const std::wstring&) {
            // Plays the part of the reload by changing the store during the call: the maximum goes
            // from 3 to 6 and the first entry appears. The page can show both only if it is
            // refreshed after the restore has returned, not before.
            store->SetMaxHistoryItems(6);
            store->RecordOpened(Common::URI(FileUri(L"/home/user/a.txt"), true), L"a.txt", false);
        });
    Handler().RestoreDefaults(pageId);
    EXPECT_EQ(PageSpinBox()->value(), 6);
    EXPECT_TRUE(PageClearButton()->isEnabled());
}

TEST_F(PreferencesPageTest, restoreDefaultsWithoutHistoryPluginOnlyRefreshesThePage)
{
    // Takes the plug-in out of the host's manager only; the fixture still holds its own reference.
    host.UnregisterPlugin(historyPluginId);
    Prepare(3, 0);
    BuildPage();
    // The page was built showing 3, so an 8 on screen proves that it was read again.
    store->SetMaxHistoryItems(8);
    EXPECT_CALL(*host.preferences, RestorePluginDefaults(_, _)).Times(0);
    // A missing history plug-in is an accepted state here and must not be reported as a failure.
    EXPECT_CALL(*host.messages, ShowDetailedMessage(_, _, _, _, _, _, _, _)).Times(0);
    Handler().RestoreDefaults(pageId);
    EXPECT_EQ(PageSpinBox()->value(), 8);
}

TEST_F(PreferencesPageTest, restoreDefaultsForAnotherPageDoesNothing)
{
    Prepare(3, 0);
    BuildPage();
    // Even the lookup of the history plug-in must not happen. The expectation is set after
    // BuildPage, so it watches RestoreDefaults alone.
    EXPECT_CALL(*host.plugins, GetPlugin(_, _)).Times(0);
    EXPECT_CALL(*host.preferences, RestorePluginDefaults(_, _)).Times(0);
    Handler().RestoreDefaults(L"OtherPlugin_Options");
}

// The whole road with the host's own preferences manager: the shipped file,
// the history plug-in's state restore, the page refreshed from the store.
TEST_F(PreferencesPageTest, shippedDefaultsRestoreTheMaximumAndKeepTheEntries)
{
    const auto manager =
        boost::make_shared<HostServices::PreferencesManager>(RECENTOR_SHIPPED_DEFAULTS_DIR);
    // From here the application hands out the real manager in place of the mocked one.
    ON_CALL(host.application, GetPreferencesManager()).WillByDefault(Return(manager));
    Prepare(9, 3);
    BuildPage();
    EXPECT_CALL(*host.messages, ShowDetailedMessage(_, _, _, _, _, _, _, _)).Times(0);
    Handler().RestoreDefaults(pageId);
    // The defaults bring the maximum from 9 down to 4, and the 3 entries still fit, so none has to
    // go.
    EXPECT_EQ(store->GetMaxHistoryItems(), 4u);
    EXPECT_EQ(store->GetItemCount(), 3u);
    EXPECT_EQ(PageSpinBox()->value(), 4);
    EXPECT_TRUE(PageClearButton()->isEnabled());
}

TEST_F(PreferencesPageTest, corruptDefaultsFileIsReportedWithTheManagersMessage)
{
    // Removes the folder and the file in it when the test ends, so it has to outlive the manager's
    // use of them.
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("RecentorPluginPreferences.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The XML is well formed; what makes the file unusable is the value 25, which lies outside 1
    // to 10.
    file.write("<RecentorPluginPreferences version=\"1\"><maxHistoryItems>25</maxHistoryItems>"
               "</RecentorPluginPreferences>");
    // Closing writes out the buffered text, so that the manager reads the complete file.
    file.close();
    const auto manager = boost::make_shared<HostServices::PreferencesManager>(folder.path());
    ON_CALL(host.application, GetPreferencesManager()).WillByDefault(Return(manager));
    Prepare(9, 3);
    BuildPage();
    std::wstring details;
    // The details are left open with a wildcard and captured, because they contain the path of a
    // temporary folder that changes with each run.
    EXPECT_CALL(*host.messages, ShowDetailedMessage(Headline, _, 8, 1, std::wstring(),
                                                    std::wstring(), std::wstring(), true))
        .WillOnce([&details](const std::wstring&, const std::wstring& text, int, int,
                             const std::wstring&, const std::wstring&, const std::wstring&, bool) {
            details = text;
            return 0;
        });
    Handler().RestoreDefaults(pageId);
    // rfind with start position 0 can match only at the beginning, so this checks that the details
    // start with the fixed lead.
    EXPECT_EQ(details.rfind(DetailsLead, 0), 0u) << std::string(details.begin(), details.end());
    EXPECT_NE(details.find(file.fileName().toStdWString()), std::wstring::npos);
    EXPECT_NE(details.find(L"outside the range 1 to 10"), std::wstring::npos);
    // The rejected file changes neither the store nor the page: both keep 9.
    EXPECT_EQ(store->GetMaxHistoryItems(), 9u);
    EXPECT_EQ(PageSpinBox()->value(), 9);
}

struct DefaultsFailure
{
    const char* name;
    // A function and not a stored exception, since the rows throw different types and each must be
    // thrown as its own.
    std::function<void()> raise;
    // Expected word for word directly after DetailsLead.
    std::wstring message;
};

void PrintTo(const DefaultsFailure& row, std::ostream* out)
{
    *out << row.name;
}

class DefaultsFailureTest : public PreferencesFixture,
                            public testing::WithParamInterface<DefaultsFailure>
{
};

TEST_P(DefaultsFailureTest, showsTheHeadlineAndTheDetailsAndKeepsThePage)
{
    Prepare(3, 0);
    BuildPage();
    // An edit that is not applied: the store still says 3. If the page were refreshed after the
    // failure, it would fall back from 9 to 3.
    PageSpinBox()->setValue(9);
    // The lambda needs no capture, because GetParam is a static member.
    ON_CALL(*host.preferences, RestorePluginDefaults(_, _))
        .WillByDefault(
            [](boost::shared_ptr<Oru::IPlugin>, const std::wstring&) { GetParam().raise(); });
    EXPECT_CALL(*host.messages,
                ShowDetailedMessage(Headline, DetailsLead + GetParam().message, 8, 1,
                                    std::wstring(), std::wstring(), std::wstring(), true))
        .WillOnce(Return(0));
    Handler().RestoreDefaults(pageId);
    EXPECT_EQ(PageSpinBox()->value(), 9);
}

// The rows cover both exception types, and a message with %1 and %2 in it. The latter must come
// through unchanged, so the message may not be treated as a format pattern.
INSTANTIATE_TEST_SUITE_P(
    Failures, DefaultsFailureTest,
    testing::Values(
        DefaultsFailure{"hostException",
                        [] { throw Common::Exception(L"The file has no root element."); },
                        L"The file has no root element."},
        DefaultsFailure{"frameworkException",
                        [] { throw Common::OruException("Prefs.cpp", 7, L"Plug-in gone."); },
                        L"Plug-in gone."},
        DefaultsFailure{"messageWithPlaceholders",
                        [] { throw Common::Exception(L"%1 and %2 stay as they are"); },
                        L"%1 and %2 stay as they are"}),
    [](const testing::TestParamInfo<DefaultsFailure>& info) {
        return std::string(info.param.name);
    });

TEST_F(PreferencesPageTest, pluginLookupFailureIsShownAsADefaultsFailure)
{
    Prepare(3, 0);
    BuildPage();
    // The failure comes while looking for the plug-in, before any restore begins, and still has to
    // end in the same headline and details as a failed restore.
    EXPECT_CALL(*host.plugins, GetPlugin(historyPluginId, true))
        .WillOnce(Throw(Common::OruException("PluginManager.cpp", 3, L"Manager locked.")));
    EXPECT_CALL(*host.messages,
                ShowDetailedMessage(Headline, DetailsLead + L"Manager locked.", 8, 1,
                                    std::wstring(), std::wstring(), std::wstring(), true));
    Handler().RestoreDefaults(pageId);
}

} // namespace
