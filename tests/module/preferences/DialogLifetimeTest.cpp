// Every run of the properties action builds a dialog and a handler; both
// must go once the dialog has finished, however it finished, and not before.

#include "LiveObjects.h"
#include "PreferencesFixture.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

const char* const HandlerClass = "Recentor::RecentorPluginPreferences";

// deleteLater() only posts an event, and the tests do not return to an event loop that would
// deliver it. This delivers the pending deletions of all objects at once, so the counts that
// follow are final.
void ReleaseDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DialogLifetimeTest : public PreferencesFixture
{
protected:
    std::size_t LiveHandlers() const { return live.OfClass(HandlerClass).size(); }
    std::size_t LiveDialogs() const { return live.Inheriting("QDialog"); }

    LiveObjects live;
};

struct Finish
{
    const char* name;
    std::function<void(QDialog*)> finish;
};

// Found by googletest through overload lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const Finish& row, std::ostream* out)
{
    *out << row.name;
}

class DialogFinishTest : public DialogLifetimeTest, public testing::WithParamInterface<Finish>
{
};

TEST_P(DialogFinishTest, finishedDialogIsReleasedWithItsHandler)
{
    Prepare(6, 2);
    // A QPointer turns null when the dialog is destroyed, so it can still be asked after the
    // release, where a plain pointer would dangle.
    QPointer<QDialog> dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    // The clicks, the key press and the close are meant for a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(LiveHandlers(), 1u);
    GetParam().finish(dialog);
    ReleaseDeferred();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(LiveHandlers(), 0u);
    EXPECT_EQ(LiveDialogs(), 0u);
    EXPECT_TRUE(Dialogs().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogFinishTest,
    testing::Values(Finish{"ok",
                           [](QDialog* d) {
                               QTest::mouseClick(
                                   d->findChild<QPushButton*>(QStringLiteral("okButton")),
                                   Qt::LeftButton);
                           }},
                    Finish{"cancel",
                           [](QDialog* d) {
                               QTest::mouseClick(
                                   d->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                                   Qt::LeftButton);
                           }},
                    Finish{"escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
                    Finish{"windowClosed", [](QDialog* d) { d->close(); }}),
    [](const testing::TestParamInfo<Finish>& info) { return std::string(info.param.name); });

// OK's accept() runs before the handler's OnOk(): the release must wait.
TEST_F(DialogLifetimeTest, okStillAppliesThroughTheHandlerBeforeTheRelease)
{
    Prepare(6, 2);
    QDialog* dialog = OpenDialog();
    ClickArrow(SpinBoxOf(dialog), true);
    QTest::mouseClick(ButtonOf(dialog, "okButton"), Qt::LeftButton);
    // Checked before the deferred deletions are delivered: one arrow click took 6 to 7, and the
    // handler was still there to write it.
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
    ReleaseDeferred();
    EXPECT_EQ(LiveHandlers(), 0u);
}

TEST_F(DialogLifetimeTest, openDialogKeepsItsHandlerThroughApplyAndEventProcessing)
{
    Prepare(6, 2);
    QPointer<QDialog> dialog = OpenDialog();
    ClickArrow(SpinBoxOf(dialog), true);
    QTest::mouseClick(ButtonOf(dialog, "applyButton"), Qt::LeftButton);
    // Would destroy the dialog or its handler here if Apply had wrongly scheduled either for
    // deletion.
    ReleaseDeferred();
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(LiveHandlers(), 1u);
    ClickArrow(SpinBoxOf(dialog), true);
    QTest::mouseClick(ButtonOf(dialog, "applyButton"), Qt::LeftButton);
    // The second round goes from 7 to 8, which shows that the handler still works and is not
    // merely alive.
    EXPECT_EQ(store->GetMaxHistoryItems(), 8u);
}

TEST_F(DialogLifetimeTest, handlerGoesWhenTheMainWindowTakesAnOpenDialogWithIt)
{
    Prepare(6, 2);
    {
        QWidget shortLivedWindow;
        // The mock hands out the address of a local window, so the dialog has to be opened and
        // lost within this block.
        ON_CALL(*host.mainWindow, GetWidget()).WillByDefault(testing::Return(&shortLivedWindow));
        EXPECT_NE(OpenDialog(&shortLivedWindow), nullptr);
        EXPECT_EQ(LiveHandlers(), 1u);
    }
    // No deferred deletions are delivered first: the window's destructor deletes its child dialog
    // directly, and the handler must go in the same moment.
    EXPECT_EQ(LiveHandlers(), 0u);
    EXPECT_EQ(LiveDialogs(), 0u);
}

TEST_F(DialogLifetimeTest, aThousandOpenAndCloseCyclesLeaveNothingBehind)
{
    Prepare(6, 2);
    for (int cycle = 0; cycle < 1000; ++cycle) {
        QDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        const char* button = cycle % 2 == 0 ? "cancelButton" : "okButton";
        QTest::mouseClick(ButtonOf(dialog, button), Qt::LeftButton);
        // Released in every cycle, so that each one starts without the dialog of the one before.
        ReleaseDeferred();
    }
    EXPECT_EQ(LiveHandlers(), 0u);
    EXPECT_EQ(LiveDialogs(), 0u);
    EXPECT_TRUE(Dialogs().isEmpty());
    // Odd cycles press OK and even ones Cancel. 500 writes for 1000 cycles mean that OK writes
    // even an unchanged value, once, and Cancel writes nothing.
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 500u);
}

} // namespace
