/*
 * Checks the action behind the history settings: an update tells whether the registered store has
 * settings, a probe touches nothing, and an execution puts a new dialog over the main window. The
 * host mock hands out a real QWidget as that window, and the tests find the dialogs among its
 * direct children. Some tests replace or remove the store once the plug-in exists, which takes
 * effect because the store is resolved when the action runs.
 */
#include "HistoryPluginFixture.h"

#include "support/Faults.h"
#include "support/StoreWithoutSettings.h"

#include "host/Common/OruException.h"

#include <QDialog>
#include <QWidget>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>

using namespace TestSupport;
using testing::_;
using testing::Return;

namespace {

const std::wstring propertiesAction = L"HistoryNodeProperties";

class HistoryProperties : public HistoryPluginFixture
{
protected:
    HistoryProperties() : mainWindow(std::make_unique<QWidget>())
    {
        // The mock passes on a raw pointer, while the fixture keeps ownership of the window.
        ON_CALL(*host.mainWindow, GetWidget()).WillByDefault(Return(mainWindow.get()));
    }

    QList<QDialog*> Dialogs() const
    {
        // An empty name matches any dialog. Nested dialogs are not counted, so the size equals the
        // number shown directly over the window.
        return mainWindow->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Declared after the plug-in's fixture members: the dialogs and their
    // handlers go with it before the module is unloaded.
    std::unique_ptr<QWidget> mainWindow;
};

TEST_F(HistoryProperties, updateTellsWhetherTheStoreHasSettings)
{
    const auto state = boost::make_shared<RecordingActionState>();
    EXPECT_TRUE(Update(propertiesAction, state));

    // The plug-in stays the same and only the store changes, yet the answer turns from true to
    // false.
    RegisterStore(boost::make_shared<StoreWithoutSettings>());
    EXPECT_FALSE(Update(propertiesAction, state));
    EXPECT_TRUE(state->calls.empty());
    EXPECT_EQ(state.use_count(), 1);
}

TEST_F(HistoryProperties, probeTouchesNothing)
{
    // With no store registered, a probe that tried to resolve it would throw, as the update does
    // in unresolvableStoreReachesTheHostOnUpdate.
    UnregisterStore();
    EXPECT_CALL(host.application, GetMessageService()).Times(0);
    const auto state = boost::make_shared<RecordingActionState>();
    EXPECT_TRUE(Actions().HandleAction(propertiesAction, true, state, true));
    EXPECT_TRUE(Actions().HandleAction(propertiesAction, false, state, true));
    EXPECT_TRUE(state->calls.empty());
    EXPECT_TRUE(Dialogs().isEmpty());
}

TEST_F(HistoryProperties, eachExecutionShowsANewDialogOverTheMainWindow)
{
    EXPECT_TRUE(Execute(propertiesAction));
    EXPECT_TRUE(Execute(propertiesAction));
    const auto dialogs = Dialogs();
    // ASSERT ends the test on a wrong count, before the indexing below could run past the list.
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_NE(dialogs[0], dialogs[1]);
    for (QDialog* dialog : dialogs) {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->objectName(), QStringLiteral("RecentorPluginPreferencesDialog"));
    }
}

TEST_F(HistoryProperties, executionWithoutSettingsStillShowsTheDialog)
{
    RegisterStore(boost::make_shared<StoreWithoutSettings>());
    EXPECT_TRUE(Execute(propertiesAction));
    // Missing settings make the update answer false but do not keep the dialog from being shown.
    EXPECT_EQ(Dialogs().size(), 1);
}

TEST_F(HistoryProperties, unresolvableStoreReachesTheHostOnUpdate)
{
    UnregisterStore();
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    EXPECT_THROW(Update(propertiesAction, boost::make_shared<RecordingActionState>()),
                 Common::Exception);
}

class HistoryPropertiesFaults : public HistoryProperties,
                                public testing::WithParamInterface<FaultKind>
{
};

TEST_P(HistoryPropertiesFaults, mainWindowFailureReachesTheHost)
{
    const FaultKind kind = GetParam();
    // The window is fetched before a dialog is attached to it, so a failure here must leave the
    // list of dialogs empty.
    EXPECT_CALL(*host.messages, GetMainWindow())
        .WillOnce(Failing<boost::shared_ptr<Oru::IMainWindow>>(kind, L"no window"));
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    EXPECT_CALL(*host.reporter, ReportException(_, _, _)).Times(0);
    switch (kind) {
    case FaultKind::HostException:
        EXPECT_THROW(Execute(propertiesAction), Common::Exception);
        break;
    case FaultKind::FrameworkException:
        EXPECT_THROW(Execute(propertiesAction), Common::OruException);
        break;
    case FaultKind::OtherException:
        EXPECT_THROW(Execute(propertiesAction), std::runtime_error);
        break;
    }
    EXPECT_TRUE(Dialogs().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, HistoryPropertiesFaults,
                         testing::Values(FaultKind::HostException, FaultKind::FrameworkException,
                                         FaultKind::OtherException),
                         [](const auto& info) { return FaultName(info.param); });

} // namespace
