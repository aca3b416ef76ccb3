#include "HistoryPluginFixture.h"

#include "support/Faults.h"
#include "support/StoreWithoutSettings.h"

#include "framework/PluginBase.h"
#include "host/Common/OruException.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <stdexcept>

using namespace TestSupport;
using testing::_;
using testing::Property;
using testing::WhenDynamicCastTo;

namespace {

// Registered under the dispatcher's identifier, but not a dispatcher.
class NotADispatcher : public Oru::PluginBase
{
public:
    const std::wstring& GetId() const override { return TestDispatcherPlugin::pluginId; }
};

class PluginLifecycle : public ModuleFixture
{
protected:
    std::unique_ptr<Oru::IPlugin> CreateHistoryPlugin() const
    {
        return module.Create(L"RecentorPlugin");
    }

    void ExpectNothingShownOrReported()
    {
        EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
        EXPECT_CALL(*host.reporter, ReportException(_, _, _)).Times(0);
    }

    static void Emit(TestDispatcherPlugin& dispatcher, const std::wstring& path)
    {
        const Common::URI uri(FileUri(path), true);
        dispatcher.DocumentOpened(uri, L"", false);
        dispatcher.DocumentSaved(uri, L"", false);
    }
};

TEST_F(PluginLifecycle, connectsOnceToEachSignalAndLetsGoWhenDestroyed)
{
    const auto dispatcher = RegisterDispatcher();
    auto plugin = CreateHistoryPlugin();
    EXPECT_EQ(dispatcher->DocumentOpened.connection_count(), 1u);
    EXPECT_EQ(dispatcher->DocumentSaved.connection_count(), 1u);

    plugin.reset();
    EXPECT_EQ(dispatcher->DocumentOpened.connection_count(), 0u);
    EXPECT_EQ(dispatcher->DocumentSaved.connection_count(), 0u);
    Emit(*dispatcher, L"/home/ana/a.txt");
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(PluginLifecycle, withoutDispatcherIsMadeDeafAndSilent)
{
    ExpectNothingShownOrReported();
    const auto plugin = CreateHistoryPlugin();
    ASSERT_NE(plugin, nullptr);

    // A dispatcher that arrives later is not picked up by this plug-in.
    const auto lateDispatcher = RegisterDispatcher();
    EXPECT_EQ(lateDispatcher->DocumentOpened.connection_count(), 0u);
    Emit(*lateDispatcher, L"/home/ana/a.txt");
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(PluginLifecycle, pluginOfAnotherKindUnderTheDispatcherIdIsNoDispatcher)
{
    host.RegisterPlugin(TestDispatcherPlugin::pluginId, boost::make_shared<NotADispatcher>());
    ExpectNothingShownOrReported();
    EXPECT_NE(CreateHistoryPlugin(), nullptr);
}

TEST_F(PluginLifecycle, dispatcherDestroyedFirstLeavesNothingToDisconnect)
{
    auto dispatcher = RegisterDispatcher();
    auto plugin = CreateHistoryPlugin();
    host.UnregisterPlugin(TestDispatcherPlugin::pluginId);
    ASSERT_EQ(dispatcher.use_count(), 1);
    dispatcher.reset();
    plugin.reset(); // must not reach the destroyed signals
}

TEST_F(PluginLifecycle, twoPluginsAreConnectedIndependently)
{
    const auto dispatcher = RegisterDispatcher();
    auto first = CreateHistoryPlugin();
    const auto second = CreateHistoryPlugin();
    EXPECT_EQ(dispatcher->DocumentOpened.connection_count(), 2u);
    EXPECT_EQ(dispatcher->DocumentSaved.connection_count(), 2u);

    first.reset();
    EXPECT_EQ(dispatcher->DocumentOpened.connection_count(), 1u);
    EXPECT_EQ(dispatcher->DocumentSaved.connection_count(), 1u);
    Emit(*dispatcher, L"/home/ana/a.txt");
    EXPECT_EQ(store->Count("RecordOpened"), 1u);
    EXPECT_EQ(store->Count("RecordSaved"), 1u);
}

TEST_F(PluginLifecycle, identifierLivesWithTheModule)
{
    const auto first = CreateHistoryPlugin();
    const auto second = CreateHistoryPlugin();
    EXPECT_EQ(first->GetId(), L"RecentorPlugin.plugin.RecentorPlugin");
    EXPECT_EQ(&first->GetId(), &second->GetId());
}

TEST_F(PluginLifecycle, storeWithoutSettingsIsSkippedSilently)
{
    const auto dispatcher = RegisterDispatcher();
    const auto plugin = CreateHistoryPlugin();
    const auto plainStore = boost::make_shared<StoreWithoutSettings>();
    RegisterStore(plainStore);
    ExpectNothingShownOrReported();

    Emit(*dispatcher, L"/home/ana/a.txt");
    auto& actions = dynamic_cast<Oru::IActionTarget&>(*plugin);
    EXPECT_FALSE(actions.HandleAction(L"HistoryNodeProperties", true,
                                      boost::shared_ptr<Oru::IActionState>(), false));
    EXPECT_TRUE(plainStore->entries.empty());
}

// The dispatcher lookup while the plug-in is built: the framework's own
// failure is handed to the exception reporter and the plug-in is made
// without connections; any other failure leaves CreatePlugin.
class DispatcherLookupFailure : public PluginLifecycle,
                                public testing::WithParamInterface<FaultKind>
{
};

TEST_P(DispatcherLookupFailure, isReportedOnlyWhenItIsTheFrameworks)
{
    const FaultKind kind = GetParam();
    const auto dispatcher = RegisterDispatcher();
    EXPECT_CALL(*host.plugins, GetPlugin(TestDispatcherPlugin::pluginId, true))
        .WillOnce(Failing<boost::shared_ptr<Oru::IPlugin>>(kind, L"plug-ins unavailable"));
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    EXPECT_CALL(*host.reporter,
                ReportException(AllOf(WhenDynamicCastTo<const Common::OruException&>(_),
                                      Property(&Common::Exception::GetExceptionMessage,
                                               testing::StrEq(L"plug-ins unavailable"))),
                                true, Property(&Common::Path::AsString, testing::IsEmpty())))
        .Times(kind == FaultKind::FrameworkException ? 1 : 0);

    switch (kind) {
    case FaultKind::FrameworkException:
        EXPECT_NE(CreateHistoryPlugin(), nullptr);
        break;
    case FaultKind::HostException:
        EXPECT_THROW(CreateHistoryPlugin(), Common::Exception);
        break;
    case FaultKind::OtherException:
        EXPECT_THROW(CreateHistoryPlugin(), std::runtime_error);
        break;
    }
    EXPECT_EQ(dispatcher->DocumentOpened.connection_count(), 0u);
    EXPECT_EQ(dispatcher->DocumentSaved.connection_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, DispatcherLookupFailure,
                         testing::Values(FaultKind::HostException, FaultKind::FrameworkException,
                                         FaultKind::OtherException),
                         [](const auto& info) { return FaultName(info.param); });

} // namespace
