// The "History Properties" dialog as a user drives it: opened by the
// properties action over the main window, clicked with the mouse.

#include "LiveObjects.h"
#include "PreferencesFixture.h"

#include "framework/IPreferencesHandler.h"
#include "framework/PreferencesHandlerBase.h"
#include "host/Common/Exception.h"
#include "host/Common/URI.h"
#include "host/CommonWidgets/CommonDialog.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using testing::_;
using testing::Return;

namespace {

// Matched as a whole by AnswerClearQuestion, so a change of wording in the dialog fails every test
// that expects the question.
const std::wstring ClearQuestion = L"Are you sure you want to delete your history?";

// Opens the dialog and keeps pointers to its controls, so that a test can click them and then
// check both the widgets and the calls that reached the store. Preparing the store and opening the
// dialog are separate steps, which lets a test set up a failure between them.
class PreferencesDialogTest : public PreferencesFixture
{
protected:
    // Opens the dialog over a store with this maximum and these many entries.
    void Open(std::uint32_t maximum, std::size_t count)
    {
        Prepare(maximum, count);
        OpenOverTheStore();
    }

    void OpenOverTheStore()
    {
        // The results go into members because gtest's ASSERT macros need a function that returns
        // void.
        dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        spinBox = SpinBoxOf(dialog);
        ASSERT_NE(spinBox, nullptr);
        ok = ButtonOf(dialog, "okButton");
        cancel = ButtonOf(dialog, "cancelButton");
        apply = ButtonOf(dialog, "applyButton");
        clear = ButtonOf(dialog, "clearMRUListButton");
        ASSERT_TRUE(ok && cancel && apply && clear);
        // The simulated clicks that follow need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }

    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Must be called before the click on the clear button. The expectation holds for exactly one
    // call, so the test also fails if the question is not asked or is asked twice.
    void AnswerClearQuestion(int answer)
    {
        EXPECT_CALL(*host.messages, ShowMessage(ClearQuestion, 0x180, 2, std::wstring(),
                                                std::wstring(), std::wstring(), true))
            .WillOnce(Return(answer));
    }

    QDialog* dialog = nullptr;
    QSpinBox* spinBox = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* clear = nullptr;
};

TEST_F(PreferencesDialogTest, opensShownOverTheMainWindowWithItsTitleAndTab)
{
    Open(6, 2);
    EXPECT_EQ(dialog->parentWidget(), &mainWindow);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    // A titled window with a system menu and no "What's This?" button.
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    // The help button is checked twice: as a window flag above, and here through the dialog
    // class's own setting.
    auto* common = qobject_cast<CommonWidgets::CommonDialog*>(dialog);
    ASSERT_NE(common, nullptr);
    EXPECT_FALSE(common->HasHelpButton());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("History Properties"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("RecentorPluginPreferencesDialog"));
    auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(apply->text(), QStringLiteral("&Apply"));
}

// The handler finds the page again through the native handle of the tab's
// page, and the form does not rename a page that has a name.
TEST_F(PreferencesDialogTest, pageIsTheNativeGeneralTabWithTheFormInside)
{
    Open(6, 2);
    auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QWidget* general = tabs->widget(0);
    EXPECT_EQ(general->objectName(), QStringLiteral("generalTab"));
    EXPECT_TRUE(general->testAttribute(Qt::WA_NativeWindow));
    // Both controls are direct children of the page, so the form was set up on the tab itself and
    // not on a widget in between.
    EXPECT_EQ(spinBox->parentWidget(), general);
    EXPECT_EQ(clear->parentWidget(), general);
}

// Filling the page sets the spin box from the stored maximum. That change must not count as one
// made by the user, so Apply stays disabled while the box already shows 6.
TEST_F(PreferencesDialogTest, applyIsDisabledAfterBuildingThoughThePageWasFilled)
{
    Open(6, 2);
    EXPECT_EQ(spinBox->value(), 6);
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
}

TEST_F(PreferencesDialogTest, changingTheSpinBoxEnablesApplyAndWritesNothingYet)
{
    Open(6, 2);
    ClickArrow(spinBox, true);
    EXPECT_EQ(spinBox->value(), 7);
    EXPECT_TRUE(apply->isEnabled());
    // Count gives the number of calls the store received. Zero here also shows that preparing the
    // store with a maximum of 6 is not counted.
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 0u);
}

TEST_F(PreferencesDialogTest, applyWritesTheMaximumDisablesItselfAndKeepsTheDialogOpen)
{
    Open(6, 2);
    // One step down, from 6 to 5.
    ClickArrow(spinBox, false);
    Click(apply);
    EXPECT_EQ(store->GetMaxHistoryItems(), 5u);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PreferencesDialogTest, okAcceptsAndAppliesEvenWithoutAChange)
{
    Open(6, 2);
    Click(ok);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    // The store held 6 before the click, so its value alone could not tell a write of 6 from no
    // write; the call count does.
    ASSERT_EQ(store->Count("SetMaxHistoryItems"), 1u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 6u);
}

TEST_F(PreferencesDialogTest, applyThenOkAppliesTwice)
{
    Open(6, 2);
    ClickArrow(spinBox, true);
    Click(apply);
    Click(ok);
    // Apply writes 7 and OK writes 7 again: OK does not check whether anything changed since the
    // last Apply.
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 2u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
}

TEST_F(PreferencesDialogTest, cancelAppliesNothingAndKeepsWhatAnEarlierApplyWrote)
{
    Open(6, 2);
    ClickArrow(spinBox, true);
    Click(apply);
    // The box goes from the applied 7 to 9. Cancel drops these two steps, so the store keeps 7 and
    // has seen a single write.
    ClickArrow(spinBox, true);
    ClickArrow(spinBox, true);
    Click(cancel);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 1u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
    EXPECT_EQ(store->GetItemCount(), 2u);
}

// The clear happens at once; a maximum the user changed but did not apply
// stays unapplied, and Cancel drops it.
TEST_F(PreferencesDialogTest, confirmedClearEmptiesTheHistoryAtOnceAndWritesNoUnappliedMaximum)
{
    Open(6, 3);
    ClickArrow(spinBox, true);
    Click(apply);
    // Now 7 is stored and 8 is merely shown, so the checks below can tell the applied maximum from
    // the pending one.
    ClickArrow(spinBox, true);
    ASSERT_EQ(spinBox->value(), 8);
    AnswerClearQuestion(5);
    Click(clear);
    EXPECT_EQ(store->GetItemCount(), 0u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    Click(cancel);
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 1u);
}

// A clear that succeeded is done: the later Apply or OK must not clear what
// the history gained since.
class AfterAConfirmedClearTest : public PreferencesDialogTest,
                                 public testing::WithParamInterface<const char*>
{
};

TEST_P(AfterAConfirmedClearTest, theNextButtonDoesNotClearAgain)
{
    Open(6, 3);
    AnswerClearQuestion(5);
    Click(clear);
    ASSERT_EQ(store->GetItemCount(), 0u);
    // An entry recorded after the clear. If the button cleared again, the item count would fall
    // back to 0 and ClearHistory would have been called twice.
    store->RecordOpened(Common::URI(FileUri(L"/home/user/later.txt"), true), L"later.txt", false);
    Click(ButtonOf(dialog, GetParam()));
    EXPECT_EQ(store->Count("ClearHistory"), 1u);
    EXPECT_EQ(store->GetItemCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AfterAConfirmedClearTest,
                         testing::Values("applyButton", "okButton"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The button names serve as test names unchanged, since gtest accepts
                             // letters and digits there.
                             return std::string(info.param);
                         });

// When the stored maximum cannot be read the spin box shows the form's
// placeholder; OK must not write it over the user's value, while a value the
// user then picks is applied as usual.
struct UnreadMaximum
{
    const char* name;
    // Whether the up arrow is clicked once before the button, which takes the box from the
    // placeholder 4 to 5.
    bool changeFirst;
    const char* button;
    // What the store must hold at the end: the original 6 if the box was left alone, otherwise the
    // chosen 5.
    std::uint32_t stored;
};

// gtest finds this by argument-dependent lookup and prints the row's name in failure messages;
// without it the row would appear as raw bytes.
void PrintTo(const UnreadMaximum& row, std::ostream* out)
{
    *out << row.name;
}

class UnreadMaximumTest : public PreferencesDialogTest,
                          public testing::WithParamInterface<UnreadMaximum>
{
};

TEST_P(UnreadMaximumTest, onlyAValueTheUserChoseIsWritten)
{
    const UnreadMaximum& row = GetParam();
    Prepare(6, 2);
    // Set after Prepare and before the dialog opens, so that the read made while the page is
    // filled is the one that throws. The exception's text must then reach the user in exactly one
    // message.
    store->FailOn("GetMaxHistoryItems", [] { throw Common::Exception(L"Settings locked."); });
    EXPECT_CALL(*host.messages, ShowMessage(std::wstring(L"Settings locked."), 8, 0, std::wstring(),
                                            std::wstring(), std::wstring(), true));
    OpenOverTheStore();
    // An empty function lifts the failure again; the test's own GetMaxHistoryItems call at the end
    // would throw otherwise.
    store->FailOn("GetMaxHistoryItems", {});
    // The placeholder 4 differs from the stored 6, so a wrong write by OK would show up in the
    // store.
    ASSERT_EQ(spinBox->value(), 4);
    if (row.changeFirst)
        ClickArrow(spinBox, true);
    Click(ButtonOf(dialog, row.button));
    EXPECT_EQ(store->GetMaxHistoryItems(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, UnreadMaximumTest,
    testing::Values(UnreadMaximum{"okUntouched", false, "okButton", 6},
                    UnreadMaximum{"okAfterAChange", true, "okButton", 5},
                    UnreadMaximum{"applyAfterAChange", true, "applyButton", 5}),
    [](const testing::TestParamInfo<UnreadMaximum>& info) { return std::string(info.param.name); });

// The clear has already reached the store when Cancel is clicked, and closing the dialog does not
// undo it.
TEST_F(PreferencesDialogTest, cancelAfterAConfirmedClearDoesNotBringTheHistoryBack)
{
    Open(6, 3);
    AnswerClearQuestion(5);
    Click(clear);
    Click(cancel);
    EXPECT_EQ(store->GetItemCount(), 0u);
}

class DeclinedClearTest : public PreferencesDialogTest, public testing::WithParamInterface<int>
{
};

// The spin box is moved to 7 first, so the test also shows that declining keeps the pending
// change: the store stays at 6, Apply stays enabled, and the later Apply writes 7.
TEST_P(DeclinedClearTest, anyAnswerButFiveChangesNothing)
{
    Open(6, 3);
    ClickArrow(spinBox, true);
    AnswerClearQuestion(GetParam());
    Click(clear);
    EXPECT_EQ(store->GetItemCount(), 3u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 6u);
    EXPECT_EQ(store->Count("ClearHistory"), 0u);
    EXPECT_EQ(store->Count("SetMaxHistoryItems"), 0u);
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_TRUE(apply->isEnabled());
    // Nothing is left pending either: the next Apply only writes the size.
    Click(apply);
    EXPECT_EQ(store->GetItemCount(), 3u);
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
}

// The answers include both neighbours of the confirming 5, as well as zero and a negative value.
INSTANTIATE_TEST_SUITE_P(Answers, DeclinedClearTest, testing::Values(0, 1, 2, 4, 6, 7, -1),
                         [](const testing::TestParamInfo<int>& info) {
                             // A minus sign is not allowed in a gtest name, so -1 gets a word of
                             // its own.
                             return info.param < 0 ? std::string("minusOne")
                                                   : "answer" + std::to_string(info.param);
                         });

// The counterpart to the test above: with the spin box untouched, a declined question must not
// enable Apply by itself.
TEST_F(PreferencesDialogTest, declinedClearLeavesApplyDisabledWhenItWas)
{
    Open(6, 3);
    AnswerClearQuestion(6);
    Click(clear);
    EXPECT_FALSE(apply->isEnabled());
}

// The spin box is not touched, so it is the confirmed clear alone that enables Apply, although the
// history is already empty by then.
TEST_F(PreferencesDialogTest, confirmedClearOffersApplyThoughNothingElseChanged)
{
    Open(6, 3);
    ASSERT_FALSE(apply->isEnabled());
    AnswerClearQuestion(5);
    Click(clear);
    EXPECT_EQ(store->GetItemCount(), 0u);
    EXPECT_TRUE(apply->isEnabled());
}

struct StoredOutOfRange
{
    const char* name;
    std::uint32_t stored;
    // The value the spin box shows in place of the stored one: 0 is raised to 1, and 25 is lowered
    // to 10.
    int shown;
};

void PrintTo(const StoredOutOfRange& row, std::ostream* out)
{
    *out << row.name;
}

class DialogOutOfRangeTest : public PreferencesDialogTest,
                             public testing::WithParamInterface<StoredOutOfRange>
{
};

// Clamping while the page is filled leaves Apply disabled, as no user change was made. OK writes
// what the box shows, so a stored 25 becomes 10 even though the user never touched it.
TEST_P(DialogOutOfRangeTest, showsClampedAndOkWritesTheClampedValue)
{
    Open(GetParam().stored, 0);
    EXPECT_EQ(spinBox->value(), GetParam().shown);
    EXPECT_FALSE(apply->isEnabled());
    Click(ok);
    EXPECT_EQ(store->GetMaxHistoryItems(), static_cast<std::uint32_t>(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Maxima, DialogOutOfRangeTest,
                         testing::Values(StoredOutOfRange{"zero", 0, 1},
                                         StoredOutOfRange{"twentyFive", 25, 10}),
                         [](const testing::TestParamInfo<StoredOutOfRange>& info) {
                             return std::string(info.param.name);
                         });

// The dialog's own handler, found among the live objects: the dialog does
// not own it and nothing else points to it.
class DialogHandlerTest : public PreferencesDialogTest
{
protected:
    // Gives null unless exactly one handler is alive, so a test with two dialogs has to query the
    // live objects itself.
    Oru::IPreferencesHandler* DialogHandler() const
    {
        const auto handlers = live.OfClass("Recentor::RecentorPluginPreferences");
        if (handlers.size() != 1)
            return nullptr;
        // qt_metacast returns a void pointer already adjusted to the base named in the string. The
        // cast must therefore name that same class; the step to IPreferencesHandler is then an
        // ordinary conversion.
        return static_cast<Oru::PreferencesHandlerBase*>(
            handlers.front()->qt_metacast("Oru::PreferencesHandlerBase"));
    }

    // As a member it is built before the test body runs, so the handler created by Open is
    // recorded.
    LiveObjects live;
};

TEST_F(DialogHandlerTest, pageEventTwoDetachesTheDialogButtons)
{
    Open(6, 2);
    Oru::IPreferencesHandler* handler = DialogHandler();
    ASSERT_NE(handler, nullptr);
    // Event 2 for the handler's own page cuts its link to the Apply button's state, but not the
    // button's link to the handler.
    handler->OnPageEvent(pageId, 2);
    ClickArrow(spinBox, true);
    EXPECT_FALSE(apply->isEnabled());
    // Enabled by hand because a disabled button ignores clicks. The click still writes 7, yet the
    // handler no longer disables the button afterwards.
    apply->setEnabled(true);
    Click(apply);
    EXPECT_EQ(store->GetMaxHistoryItems(), 7u);
    EXPECT_TRUE(apply->isEnabled());
}

TEST_F(DialogHandlerTest, otherPageEventsKeepTheDialogButtons)
{
    Open(6, 2);
    Oru::IPreferencesHandler* handler = DialogHandler();
    ASSERT_NE(handler, nullptr);
    for (int code : {0, 1, 3, -2})
        handler->OnPageEvent(pageId, code);
    // The code that detaches the buttons has no effect when it comes with another page's id.
    handler->OnPageEvent(L"OtherPlugin_Options", 2);
    ClickArrow(spinBox, true);
    EXPECT_TRUE(apply->isEnabled());
}

TEST_F(DialogHandlerTest, metaObjectOffersItsPublicBasesButNotTheForm)
{
    Open(6, 2);
    const auto handlers = live.OfClass("Recentor::RecentorPluginPreferences");
    ASSERT_EQ(handlers.size(), 1u);
    QObject* handler = handlers.front();
    EXPECT_EQ(handler->qt_metacast("Recentor::RecentorPluginPreferences"),
              static_cast<void*>(handler));
    EXPECT_NE(handler->qt_metacast("Oru::PluginBase"), nullptr);
    EXPECT_EQ(handler->qt_metacast("Ui::RecentorPluginPreferencesForm"), nullptr);
    const QMetaObject* meta = handler->metaObject();
    // QObject is the direct parent in the meta-object chain, so the other bases can be reached
    // through qt_metacast but not by walking superClass.
    EXPECT_EQ(meta->superClass(), &QObject::staticMetaObject);
    // methodOffset skips the methods inherited from QObject, leaving the four the class declares
    // itself. The loop compares them by index, so their order of declaration matters too.
    ASSERT_EQ(meta->methodCount() - meta->methodOffset(), 4);
    const char* const slotSignatures[] = {"OnApply()", "OnOk()", "OnClearMRUList()",
                                          "OnHistorySizeChanged(int)"};
    for (int i = 0; i < 4; ++i) {
        const QMetaMethod method = meta->method(meta->methodOffset() + i);
        EXPECT_EQ(method.methodSignature(), QByteArray(slotSignatures[i]));
        EXPECT_EQ(method.access(), QMetaMethod::Private);
        EXPECT_EQ(method.methodType(), QMetaMethod::Slot);
    }
}

// Calls OpenDialog directly, because Open keeps the controls of a single dialog. Changing the
// second spin box must enable Apply in the second dialog and leave the first one alone, which
// shows that the two handlers share no page state.
TEST_F(DialogHandlerTest, twoRunsBuildTwoDialogsEachWithItsOwnHandler)
{
    Prepare(6, 2);
    QDialog* first = OpenDialog();
    QDialog* second = OpenDialog();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(live.OfClass("Recentor::RecentorPluginPreferences").size(), 2u);
    ClickArrow(SpinBoxOf(second), true);
    EXPECT_TRUE(ButtonOf(second, "applyButton")->isEnabled());
    EXPECT_FALSE(ButtonOf(first, "applyButton")->isEnabled());
}

} // namespace
