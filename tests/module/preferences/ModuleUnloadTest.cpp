// A host that unloads the module while dialogs the module built are still
// alive under its main window: deleting them later would run code that is no
// longer mapped, so the module releases them as it is unloaded.

#include "fakes/LoadedModule.h"
#include "support/HistoryStoreFixture.h"
#include "support/MockHost.h"

#include "framework/IActionState.h"
#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <dlfcn.h>

#include <memory>

using testing::Return;

namespace {

bool ModuleIsMapped()
{
    void* handle = dlopen(TestFakes::LoadedModule::modulePath, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

class ModuleUnloadTest : public TestSupport::HistoryStoreFixture
{
protected:
    TestSupport::MockHost host;
};

TEST_F(ModuleUnloadTest, dialogsStillAliveGoWithTheModule)
{
    auto mainWindow = std::make_unique<QWidget>();
    ON_CALL(*host.mainWindow, GetWidget()).WillByDefault(Return(mainWindow.get()));
    QPointer<QDialog> shown;
    QPointer<QDialog> cancelled;
    {
        const TestFakes::LoadedModule module;
        module.Initialize(&host.application);
        const auto history = module.Create(L"RecentorPlugin");
        auto& actions = dynamic_cast<Oru::IActionTarget&>(*history);
        for (int run = 0; run < 2; ++run)
            actions.HandleAction(L"HistoryNodeProperties", false,
                                 boost::shared_ptr<Oru::IActionState>(), false);
        const auto dialogs =
            mainWindow->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(dialogs.size(), 2);
        shown = dialogs.at(0);
        cancelled = dialogs.at(1);
        // Finished, but its release is still waiting in the event queue.
        QTest::mouseClick(cancelled->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
        ASSERT_FALSE(cancelled.isNull());
    }
    ASSERT_FALSE(ModuleIsMapped()) << "the test needs the module really unloaded";
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_TRUE(mainWindow->findChildren<QDialog*>().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Would run the unloaded module's code had a dialog been left behind.
    mainWindow.reset();
}

} // namespace
