/*
 * Checks that closing the preferences dialog by OK, by cancelling or twice over tells the page's
 * handler exactly once that its page is going away, and that Apply runs for OK alone. A recording
 * handler is registered with the pages, the dialog is built on them, and the row closes it. What
 * the handler noted is compared after the dialog has been destroyed; the pages and the guard are
 * declared outside the dialog's block and so outlive it.
 */
#include "host/Kit/Preferences/HostPreferencesDialog.h"
#include "host/Kit/Preferences/PreferencesPages.h"
#include "host/Kit/Services/ExceptionReporter.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Session/FailureGuard.h"

#include "framework/PluginBase.h"
#include "framework/PreferencesHandlerBase.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QDialogButtonBox>
#include <QPushButton>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A handler under the identifier whose page the kit knows, which remembers
// each page event it hears.
class RecordingHandler : public Oru::PluginBase, public Oru::PreferencesHandlerBase
{
public:
    const std::wstring& GetId() const override { return id; }
    void CreatePage(const std::wstring&, WId) override {}
    void Apply() override { ++applies; }
    void OnPageEvent(const std::wstring& pageId, int eventCode) override
    {
        events.emplace_back(pageId, eventCode);
    }

    std::vector<std::pair<std::wstring, int>> events;
    int applies = 0;

private:
    // A member and not a local value, because GetId returns a reference to it.
    const std::wstring id = L"RecentorPlugin.plugin.RecentorPluginPreferences";
};

struct ClosingCase
{
    const char* name;
    std::function<void(HostKit::HostPreferencesDialog&)> close;
    // How many calls of Apply are expected: 1 for OK, 0 where the dialog is rejected.
    int applies;
};

void PrintTo(const ClosingCase& row, std::ostream* out)
{
    *out << row.name;
}

class PageClosingTest : public ::testing::TestWithParam<ClosingCase>
{
};

// Code 2 is the framework's word for "your page is going away": a handler
// that holds on to the dialog's widgets lets go of them when it hears it.
TEST_P(PageClosingTest, theHandlerHearsOnceThatItsPageIsClosing)
{
    const auto messages = boost::make_shared<HostKit::MessageService>(nullptr, true);
    const HostKit::FailureGuard guard(messages,
                                      boost::make_shared<HostKit::ExceptionReporter>(messages));
    const auto handler = boost::make_shared<RecordingHandler>();
    HostKit::PreferencesPages pages;
    pages.AddPlugin(handler);
    {
        HostKit::HostPreferencesDialog dialog(pages, guard, {}, nullptr);
        dialog.show();
        // Showing the dialog must bring no event, so whatever is recorded later comes from closing
        // it.
        ASSERT_TRUE(handler->events.empty());

        GetParam().close(dialog);
    }

    // Compared outside the block so that the dialog's destructor counts too: one event on closing
    // and another on destruction would make two entries and fail.
    const std::vector<std::pair<std::wstring, int>> closing{{L"RecentorPlugin_Options", 2}};
    EXPECT_EQ(handler->events, closing);
    EXPECT_EQ(handler->applies, GetParam().applies);
}

INSTANTIATE_TEST_SUITE_P(
    HostPreferencesDialog, PageClosingTest,
    ::testing::Values(
        ClosingCase{
            "ok",
            [](HostKit::HostPreferencesDialog& dialog) {
                // Clicks the button itself, so that the dialog's own connection from OK to Apply
                // is exercised as well.
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            },
            1},
        ClosingCase{"cancel", [](HostKit::HostPreferencesDialog& dialog) { dialog.reject(); }, 0},
        ClosingCase{"closedTwice",
                    [](HostKit::HostPreferencesDialog& dialog) {
                        // The second call meets a dialog that is already closed and must not bring
                        // a second event.
                        dialog.reject();
                        dialog.reject();
                    },
                    0}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

} // namespace
