// Each host call of the preferences handler made to fail with each kind of
// exception: what the user is shown, what escapes, and what is kept.

#include "PreferencesFixture.h"

#include "support/CapturedWarnings.h"

#include "framework/IPreferencesHandler.h"
#include "host/Common/Exception.h"
#include "host/Common/OruException.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/Resolver.h"

#include <QDialog>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using testing::_;
using testing::Return;
using TestSupport::CapturedWarnings;

namespace {

// Thrown by both kinds of host failure, so one expected text serves for either.
const std::wstring FailureText = L"Injected failure.";
const std::wstring DetailsLead =
    L"The preferences file RecentorPluginPreferences.xml is missing or corrupt. The default "
    L"values could not be restored. The error message reported is: ";

// The kind of exception decides the outcome together with the operation: the guards catch the
// host's exceptions and let others pass.
struct Kind
{
    const char* name;
    std::function<void()> raise;
    bool caught; // a Common::Exception (an OruException is one)
};

const Kind HostFailure{"hostException", [] { throw Common::Exception(FailureText); }, true};
// Derives from the host's exception, so a guard for the base class has to catch it and show the
// same text, without the file name and the number.
const Kind FrameworkFailure{"frameworkException",
                            [] { throw Common::OruException("Host.cpp", 42, FailureText); }, true};
const Kind ForeignFailure{"runtimeError", [] { throw std::runtime_error("not the host's"); },
                          false};

enum class Report
{
    Message,         // ShowMessage(text, 8, 0, ...)
    DetailedMessage, // ShowDetailedMessage(headline, details, 8, 1, ...)
    Nothing,         // the operation has no guard: the failure escapes
};

// Declared ahead because the functions in the table take the fixture, while the fixture itself is
// defined further down.
class FaultFixture;

struct Operation
{
    const char* name;
    // Makes the host call fail with `raise`; the page is already built over
    // a store holding maximum 6 and two entries, its spin box showing 9.
    std::function<void(FaultFixture&, const std::function<void()>&)> inject;
    std::function<void(FaultFixture&)> act;
    // Says where a caught failure is shown; for a foreign exception no report is expected,
    // whatever stands here.
    Report report;
    // Runs only in the rows whose failure was shown, after the message expectations have been
    // checked and removed.
    std::function<void(FaultFixture&)> kept;
    // Runs through a Qt slot, which lets nothing out: what its own guard
    // does not catch is written to Qt's warning log instead.
    bool slot = false;
};

// The functions in the tables are not members of the fixture, so the inherited helpers they use
// are made public here.
class FaultFixture : public PreferencesFixture
{
public:
    // The handler is held through an interface that is no QObject; the cast crosses over to its
    // QObject side, so that a slot can be called by name.
    QObject* HandlerObject() const { return dynamic_cast<QObject*>(preferences.get()); }
    using PreferencesFixture::BuildPage;
    using PreferencesFixture::ButtonOf;
    using PreferencesFixture::ClickArrow;
    using PreferencesFixture::Handler;
    using PreferencesFixture::host;
    using PreferencesFixture::PageClearButton;
    using PreferencesFixture::PageSpinBox;
    using PreferencesFixture::SpinBoxOf;
    using PreferencesFixture::store;
};

void ClearConfirmed(FaultFixture& f)
{
    ON_CALL(*f.host.messages, ShowMessage(_, 0x180, 2, _, _, _, _)).WillByDefault(Return(5));
    // Called by name through the meta-object, so the slot needs no public access. The direct
    // connection runs it before this call returns.
    QMetaObject::invokeMethod(f.HandlerObject(), "OnClearMRUList", Qt::DirectConnection);
}

const Operation Operations[] = {
    {"readingTheMaximum",
     [](FaultFixture& f, const std::function<void()>& raise) {
         f.store->FailOn("GetMaxHistoryItems", raise);
     },
     [](FaultFixture& f) {
         // A second page is built because the fixture's own page was filled before the fault was
         // set.
         QWidget fresh;
         f.Handler().CreatePage(L"RecentorPlugin_Options", fresh.winId());
         // The form's start values stay, and clearing is not offered.
         EXPECT_EQ(fresh.findChild<QSpinBox*>()->value(), 4);
         EXPECT_FALSE(fresh.findChild<QPushButton*>()->isEnabled());
         // The 4 is the form's, not the user's: applying leaves the stored
         // maximum alone.
         f.store->FailOn("GetMaxHistoryItems", {});
         f.Handler().Apply();
     },
     Report::Message,
     [](FaultFixture& f) {
         EXPECT_EQ(f.store->GetItemCount(), 2u);
         // Not even a write of the same value is accepted: a count of 0 tells "left alone" from
         // "written as 6 again".
         EXPECT_EQ(f.store->Count("SetMaxHistoryItems"), 0u);
     }},
    {"countingTheItems",
     [](FaultFixture& f, const std::function<void()>& raise) {
         f.store->FailOn("GetItemCount", raise);
     },
     [](FaultFixture& f) {
         QWidget fresh;
         f.Handler().CreatePage(L"RecentorPlugin_Options", fresh.winId());
         // The maximum is still filled in from the store although counting fails; only the clear
         // button depends on the count.
         EXPECT_EQ(fresh.findChild<QSpinBox*>()->value(), 6);
         EXPECT_FALSE(fresh.findChild<QPushButton*>()->isEnabled());
     },
     Report::Message, [](FaultFixture&) {}},
    {"writingTheMaximum",
     [](FaultFixture& f, const std::function<void()>& raise) {
         f.store->FailOn("SetMaxHistoryItems", raise);
     },
     [](FaultFixture& f) { f.Handler().Apply(); }, Report::Message,
     [](FaultFixture& f) {
         EXPECT_EQ(f.store->GetMaxHistoryItems(), 6u);
         // The entered 9 stays on the page, so the user can try again without typing it anew.
         EXPECT_EQ(f.PageSpinBox()->value(), 9);
     }},
    {"clearingTheHistory",
     [](FaultFixture& f, const std::function<void()>& raise) {
         f.store->FailOn("ClearHistory", raise);
     },
     ClearConfirmed, Report::Message,
     [](FaultFixture& f) {
         // Nothing was cleared and the size was not written either; the
         // clear stays pending and the next Apply carries it out.
         EXPECT_EQ(f.store->GetItemCount(), 2u);
         EXPECT_EQ(f.store->GetMaxHistoryItems(), 6u);
         // An empty function takes the fault away, so the next Apply can go through: the entries
         // go from 2 to 0 and the maximum from 6 to 9.
         f.store->FailOn("ClearHistory", {});
         f.Handler().Apply();
         EXPECT_EQ(f.store->GetItemCount(), 0u);
         EXPECT_EQ(f.store->GetMaxHistoryItems(), 9u);
     },
     true},
    {"findingTheHistoryPlugin",
     [](FaultFixture& f, const std::function<void()>& raise) {
         ON_CALL(*f.host.plugins, GetPlugin(_, _))
             .WillByDefault([raise](const std::wstring&, bool) {
                 raise();
                 // Not reached, as raise() throws; it only gives the lambda the return type the
                 // mock needs.
                 return boost::shared_ptr<Oru::IPlugin>();
             });
     },
     [](FaultFixture& f) { f.Handler().RestoreDefaults(L"RecentorPlugin_Options"); },
     Report::DetailedMessage, [](FaultFixture& f) { EXPECT_EQ(f.PageSpinBox()->value(), 9); }},
    {"restoringTheDefaults",
     [](FaultFixture& f, const std::function<void()>& raise) {
         ON_CALL(*f.host.preferences, RestorePluginDefaults(_, _))
             .WillByDefault(
                 [raise](boost::shared_ptr<Oru::IPlugin>, const std::wstring&) { raise(); });
     },
     [](FaultFixture& f) { f.Handler().RestoreDefaults(L"RecentorPlugin_Options"); },
     Report::DetailedMessage,
     [](FaultFixture& f) {
         // Without restored defaults the page is not filled again: a fresh read of the store would
         // have put 6 in place of 9.
         EXPECT_EQ(f.PageSpinBox()->value(), 9);
         EXPECT_EQ(f.store->GetMaxHistoryItems(), 6u);
     }},
    {"refreshingAfterTheDefaults",
     [](FaultFixture& f, const std::function<void()>& raise) {
         // The page was built before this, so the read that fails is the one made after the
         // defaults are restored. That is why the plain message is expected and not the one about
         // the defaults.
         f.store->FailOn("GetMaxHistoryItems", raise);
     },
     [](FaultFixture& f) { f.Handler().RestoreDefaults(L"RecentorPlugin_Options"); },
     Report::Message, [](FaultFixture& f) { EXPECT_EQ(f.PageSpinBox()->value(), 9); }},
    {"openingTheHelp",
     [](FaultFixture& f, const std::function<void()>& raise) {
         ON_CALL(*f.host.help, ShowHelpTopic(_)).WillByDefault([raise](const std::wstring&) {
             raise();
         });
     },
     [](FaultFixture& f) { f.Handler().ShowHelp(L"RecentorPlugin_Options"); }, Report::Nothing,
     [](FaultFixture&) {}},
};

// The parameters are pointers into the tables above, which live as long as the program.
class FaultInjectionTest
    : public FaultFixture,
      public testing::WithParamInterface<std::tuple<const Operation*, const Kind*>>
{
};

TEST_P(FaultInjectionTest, showsWhatTheRulesSayAndKeepsTheRest)
{
    const Operation& operation = *std::get<0>(GetParam());
    const Kind& kind = *std::get<1>(GetParam());
    // The order matters: the page is built while the store still works, then gets a 9 that differs
    // from the stored 6, and only then is the fault set.
    Prepare(6, 2);
    BuildPage();
    PageSpinBox()->setValue(9);
    operation.inject(*this, kind.raise);

    // For "writingTheMaximum" with a host exception this gives one message and no detailed one.
    // "openingTheHelp" gives none of either, because nothing guards it.
    const bool shown = kind.caught && operation.report != Report::Nothing;
    const int messages = shown && operation.report == Report::Message ? 1 : 0;
    const int detailedMessages = shown && operation.report == Report::DetailedMessage ? 1 : 0;
    // Nothing but the one report (and the clear question, answered yes).
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    // gmock tries the newest matching expectation first, so these two blanket bans must come
    // before the specific ones below, which then take precedence.
    EXPECT_CALL(*host.messages, ShowDetailedMessage(_, _, _, _, _, _, _, _)).Times(0);
    // The question before clearing is allowed in every row but counted in none, as only one
    // operation asks it.
    EXPECT_CALL(*host.messages, ShowMessage(_, 0x180, 2, _, _, _, _))
        .Times(testing::AnyNumber())
        .WillRepeatedly(Return(5));
    EXPECT_CALL(*host.messages, ShowMessage(FailureText, 8, 0, std::wstring(), std::wstring(),
                                            std::wstring(), true))
        .Times(messages);
    EXPECT_CALL(*host.messages,
                ShowDetailedMessage(std::wstring(L"Reloading of the default values failed."),
                                    DetailsLead + FailureText, 8, 1, std::wstring(), std::wstring(),
                                    std::wstring(), true))
        .Times(detailedMessages);

    CapturedWarnings warnings;
    // Four outcomes: shown to the user, stopped and logged by Qt's slot boundary, let through as
    // the host's exception, or let through as a foreign one.
    if (shown) {
        EXPECT_NO_THROW(operation.act(*this));
    } else if (operation.slot) {
        EXPECT_NO_THROW(operation.act(*this));
        // The slot lets the exception neither out nor vanish: its text has to be in the log
        // exactly once.
        EXPECT_EQ(warnings.Containing("not the host's"), 1u);
    } else if (kind.caught) {
        // Reached by the help operation alone; the base class matches both kinds of host
        // exception.
        EXPECT_THROW(operation.act(*this), Common::Exception);
    } else {
        EXPECT_THROW(operation.act(*this), std::runtime_error);
    }
    // Checked before the kept state is looked at, because that step may call the handler again and
    // must not count towards this report.
    testing::Mock::VerifyAndClearExpectations(host.messages.get());
    if (shown) {
        // What was shown to the user must not be logged as well.
        EXPECT_TRUE(warnings.Messages().empty());
        operation.kept(*this);
    }
}

// Joins both names, as in "openingTheHelp_runtimeError", which keeps them unique over all
// combinations.
std::string FaultName(const testing::TestParamInfo<std::tuple<const Operation*, const Kind*>>& info)
{
    return std::string(std::get<0>(info.param)->name) + "_" + std::get<1>(info.param)->name;
}

std::vector<const Operation*> AllOperations()
{
    std::vector<const Operation*> all;
    for (const Operation& operation : Operations)
        all.push_back(&operation);
    return all;
}

// Every operation meets every kind of failure: eight operations by three kinds make 24 tests.
INSTANTIATE_TEST_SUITE_P(HostCalls, FaultInjectionTest,
                         testing::Combine(testing::ValuesIn(AllOperations()),
                                          testing::Values(&HostFailure, &FrameworkFailure,
                                                          &ForeignFailure)),
                         FaultName);

// The store itself cannot be resolved: every guarded operation says so with
// the resolver's own message and carries on.
TEST_F(FaultFixture, unresolvableStoreIsShownByEveryGuardedOperation)
{
    Prepare(6, 2);
    BuildPage();
    PageSpinBox()->setValue(9);
    // Removed only after the page was built, so the page holds good values and each call below
    // meets the missing store by itself.
    Persistence::Resolver::Instance().Unregister(
        Common::URI(Common::ToSString(L"zentrova.history://"), true));
    // One message each for applying, building a page and restoring the defaults; the text is left
    // open because it is the resolver's.
    EXPECT_CALL(*host.messages,
                ShowMessage(_, 8, 0, std::wstring(), std::wstring(), std::wstring(), true))
        .Times(3);
    Handler().Apply();
    QWidget fresh;
    Handler().CreatePage(L"RecentorPlugin_Options", fresh.winId());
    Handler().RestoreDefaults(L"RecentorPlugin_Options");
    // None of the three failures has touched the number the user entered.
    EXPECT_EQ(PageSpinBox()->value(), 9);
}

// The Qt boundary: each of the dialog's slots, reached by a click, made to
// fail in each way. Nothing leaves the click (with Qt 5 it would leave the
// event loop and end the host); the user sees the host's failures, and what
// cannot be shown goes to Qt's warning log.
enum class BoundaryFault
{
    HostException,
    FrameworkException,
    OtherException,
    ShowingFails, // a host failure, and the message service fails to show it
};

struct SlotSite
{
    const char* name;
    // Makes the slot's host call fail with `raise` and clicks as a user.
    std::function<void(FaultFixture&, QDialog*, const std::function<void()>&)> failAndClick;
};

// Differs from the first failure's text, so the log shows which of the two ended up there.
const std::wstring ShowingFailure = L"The message box is gone.";

const SlotSite SlotSites[] = {
    {"applyButton",
     [](FaultFixture& f, QDialog* dialog, const std::function<void()>& raise) {
         f.store->FailOn("SetMaxHistoryItems", raise);
         // One arrow click changes the 6 to a 7, so Apply has a new value to write. The OK row
         // needs no change, since OK writes in any case.
         FaultFixture::ClickArrow(FaultFixture::SpinBoxOf(dialog), true);
         QTest::mouseClick(FaultFixture::ButtonOf(dialog, "applyButton"), Qt::LeftButton);
     }},
    {"okButton",
     [](FaultFixture& f, QDialog* dialog, const std::function<void()>& raise) {
         f.store->FailOn("SetMaxHistoryItems", raise);
         QTest::mouseClick(FaultFixture::ButtonOf(dialog, "okButton"), Qt::LeftButton);
     }},
    {"clearButtonClearing",
     [](FaultFixture& f, QDialog* dialog, const std::function<void()>& raise) {
         // The question has to be answered with 5 first, or the slot would end before it reaches
         // the failing ClearHistory.
         ON_CALL(*f.host.messages, ShowMessage(_, 0x180, 2, _, _, _, _)).WillByDefault(Return(5));
         f.store->FailOn("ClearHistory", raise);
         QTest::mouseClick(FaultFixture::ButtonOf(dialog, "clearMRUListButton"), Qt::LeftButton);
     }},
    {"clearButtonAsking",
     [](FaultFixture& f, QDialog* dialog, const std::function<void()>& raise) {
         // Here the question itself fails, before anything is cleared.
         ON_CALL(*f.host.messages, ShowMessage(_, 0x180, 2, _, _, _, _))
             .WillByDefault([raise](auto&&...) {
                 raise();
                 // Not reached either; it makes the lambda return an int, as ShowMessage does.
                 return 5;
             });
         QTest::mouseClick(FaultFixture::ButtonOf(dialog, "clearMRUListButton"), Qt::LeftButton);
     }},
};

// A failing message service starts from an ordinary host failure; the second failure is set up by
// the test itself.
std::function<void()> Raiser(BoundaryFault fault)
{
    switch (fault) {
    case BoundaryFault::FrameworkException:
        return FrameworkFailure.raise;
    case BoundaryFault::OtherException:
        return ForeignFailure.raise;
    case BoundaryFault::HostException:
    case BoundaryFault::ShowingFails:
        break;
    }
    return HostFailure.raise;
}

class QtBoundaryTest
    : public FaultFixture,
      public testing::WithParamInterface<std::tuple<const SlotSite*, BoundaryFault>>
{
};

TEST_P(QtBoundaryTest, nothingLeavesTheClickAndTheFailureIsShownOrWarnedAbout)
{
    const SlotSite& site = *std::get<0>(GetParam());
    const BoundaryFault fault = std::get<1>(GetParam());
    Prepare(6, 2);
    QDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The clicks go to a window that is on screen, as a user's would.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    const bool hostFailure = fault != BoundaryFault::OtherException;
    // Given no action on purpose: gmock then falls back to the ON_CALL that the row sets later,
    // which answers or throws.
    EXPECT_CALL(*host.messages, ShowMessage(_, 0x180, 2, _, _, _, _)).Times(testing::AnyNumber());
    auto& report = EXPECT_CALL(*host.messages, ShowMessage(FailureText, 8, 0, std::wstring(),
                                                           std::wstring(), std::wstring(), true))
                       .Times(hostFailure ? 1 : 0);
    if (fault == BoundaryFault::ShowingFails) {
        // The return type is spelled out because a body that only throws would make the lambda
        // return void.
        const auto failToShow = [](auto&&...) -> int { throw Common::Exception(ShowingFailure); };
        report.WillOnce(failToShow);
        // Showing the second failure may be tried once or not at all; either way it fails and has
        // to end in the log.
        EXPECT_CALL(*host.messages, ShowMessage(ShowingFailure, 8, 0, _, _, _, _))
            .Times(testing::AtMost(1))
            .WillRepeatedly(failToShow);
    }
    CapturedWarnings warnings;
    // Clicked from inside a running event loop, as the host's would be.
    QEventLoop loop;
    // Fires on the first round of the loop, so the click and its failure happen inside exec(). An
    // exception that got out of the click would pass through exec() and fail the check below.
    QTimer::singleShot(0, &loop, [&] {
        site.failAndClick(*this, dialog, Raiser(fault));
        loop.quit();
    });
    EXPECT_NO_THROW(loop.exec());
    // Checked here so that events processed further down cannot add to the counted messages.
    testing::Mock::VerifyAndClearExpectations(host.messages.get());

    switch (fault) {
    case BoundaryFault::HostException:
    case BoundaryFault::FrameworkException:
        // The failure has been shown, so the log stays empty.
        EXPECT_TRUE(warnings.Messages().empty());
        break;
    case BoundaryFault::OtherException:
        EXPECT_EQ(warnings.Messages().size(), 1u);
        EXPECT_EQ(warnings.Containing("not the host's"), 1u);
        break;
    case BoundaryFault::ShowingFails:
        // Just one warning although two things failed: the log gets the failure of the message,
        // not the one it was about.
        EXPECT_EQ(warnings.Messages().size(), 1u);
        EXPECT_EQ(warnings.Containing("The message box is gone."), 1u);
        break;
    }
    // The host goes on: its event loop still runs the dialog, which still
    // answers the user.
    QCoreApplication::processEvents();
    // Both entries and the maximum of 6 are untouched in every row, also where the spin box
    // already stood at 7.
    EXPECT_EQ(store->GetItemCount(), 2u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 6u);
}

std::string
BoundaryName(const testing::TestParamInfo<std::tuple<const SlotSite*, BoundaryFault>>& info)
{
    // Indexed by the enum's value, so the order must stay that of BoundaryFault, and a new fault
    // needs a name at the same place.
    static const char* const faults[] = {"hostException", "frameworkException", "runtimeError",
                                         "showingFails"};
    return std::string(std::get<0>(info.param)->name) + "_" +
           faults[static_cast<int>(std::get<1>(info.param))];
}

// Hands out addresses of the table's elements, not copies, so the rows must stay in a static
// table.
std::vector<const SlotSite*> AllSlotSites()
{
    std::vector<const SlotSite*> all;
    for (const SlotSite& site : SlotSites)
        all.push_back(&site);
    return all;
}

// Four click sites by four faults make 16 tests, each with a dialog of its own.
INSTANTIATE_TEST_SUITE_P(Slots, QtBoundaryTest,
                         testing::Combine(testing::ValuesIn(AllSlotSites()),
                                          testing::Values(BoundaryFault::HostException,
                                                          BoundaryFault::FrameworkException,
                                                          BoundaryFault::OtherException,
                                                          BoundaryFault::ShowingFails)),
                         BoundaryName);

} // namespace
