/*
 * Follows a history plug-in from its creation to its destruction, above all its connections to the
 * document dispatcher's two signals. The dispatcher is looked up while the plug-in is being built,
 * so a test must register it, or arrange the failure, before calling CreateHistoryPlugin. The
 * connection counts show whether the plug-in is attached, and the store's call log shows whether
 * an emitted signal still reaches it. Either side may be destroyed first, and both orders are
 * covered.
 */
#include "HistoryPluginFixture.h"

#include "support/Faults.h"
#include "support/StoreWithoutSettings.h"

#include "framework/PluginBase.h"
#include "host/Common/OruException.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <gmock/gmock.h>

#include <sys/mman.h>
#include <unistd.h>

#include <new>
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
    // The lookup by identifier finds this object, so only a check of its type can tell that it has
    // no signals to connect to.
    const std::wstring& GetId() const override { return TestDispatcherPlugin::pluginId; }
};

using Dispatcher = testing::NiceMock<TestDispatcherPlugin>;

// A dispatcher on pages of its own, which are made unreadable once it is
// destroyed: anything that touches it afterwards crashes the test in every
// build, not only where a sanitizer watches. The pages are not reused.
boost::shared_ptr<Dispatcher> DispatcherThatCannotBeTouchedOnceGone()
{
    // Rounds the object's size up to whole pages, because protection works on pages only. With
    // pages of 4096 bytes, an object of 5000 bytes gets (5000 + 4095) / 4096 = 2 pages, that is
    // 8192 bytes.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = (sizeof(Dispatcher) + page - 1) / page * page;
    // A mapping begins on a page boundary, which mprotect requires of the address it is given
    // later. A failure is signalled by MAP_FAILED, not by null.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    // The object was built in place, so the deleter calls the destructor itself instead of using
    // delete. Access is withdrawn only afterwards, since the destructor still works on that
    // memory. The mapping is not released, which keeps the address from being handed out again.
    return boost::shared_ptr<Dispatcher>(new (memory) Dispatcher, [size](Dispatcher* dispatcher) {
        dispatcher->~Dispatcher();
        mprotect(dispatcher, size, PROT_NONE);
    });
}

// A dispatcher compiled against another sigslot.h than the module.
class DispatcherOfAnotherSignalHeader : public TestDispatcherPlugin
{
public:
    // One more than the version these tests are built with, so the two differ whatever the
    // header's current number is.
    int GetSignalHeaderVersion() const override { return SIGSLOT_VERSION + 1; }
};

// The fixture leaves the creation of the plug-in to each test, because what is registered at that
// moment decides whether it gets connected.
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

    // Raises both signals for the same document. One connected plug-in turns this into one
    // RecordOpened and one RecordSaved in the store, and an unconnected one into nothing.
    static void Emit(TestDispatcherPlugin& dispatcher, const std::wstring& path)
    {
        const Common::URI uri(FileUri(path), true);
        dispatcher.DocumentOpened(uri, L"", false);
        dispatcher.DocumentSaved(uri, L"", false);
    }
};

// Exactly one connection per signal matters, as a second one would record each document twice.
// Destruction has to undo both; a connection left behind would call into a plug-in that no longer
// exists.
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

// An object of the wrong type counts as a missing dispatcher: the plug-in is still made, and
// nobody is told.
TEST_F(PluginLifecycle, pluginOfAnotherKindUnderTheDispatcherIdIsNoDispatcher)
{
    host.RegisterPlugin(TestDispatcherPlugin::pluginId, boost::make_shared<NotADispatcher>());
    ExpectNothingShownOrReported();
    EXPECT_NE(CreateHistoryPlugin(), nullptr);
}

TEST_F(PluginLifecycle, dispatcherDestroyedFirstLeavesNothingToDisconnect)
{
    auto dispatcher = DispatcherThatCannotBeTouchedOnceGone();
    host.RegisterPlugin(TestDispatcherPlugin::pluginId, dispatcher);
    auto plugin = CreateHistoryPlugin();
    ASSERT_EQ(dispatcher->DocumentOpened.connection_count(), 1u);
    // The host holds a reference of its own, so it has to let go before the reset below can
    // destroy the dispatcher.
    host.UnregisterPlugin(TestDispatcherPlugin::pluginId);
    const boost::weak_ptr<Dispatcher> watched = dispatcher;
    dispatcher.reset();
    // Confirms that the dispatcher is really gone, which also shows that the plug-in does not keep
    // it alive. Without this check the last step could pass against a living object.
    ASSERT_TRUE(watched.expired());
    plugin.reset(); // must not reach the destroyed signals: it would crash here
}

// A version mismatch costs the plug-in its connections but not its existence. The user learns of
// it through one report, not through a message.
TEST_F(PluginLifecycle, dispatcherOfAnotherSignalHeaderIsReportedAndNotConnected)
{
    const auto dispatcher =
        boost::make_shared<testing::NiceMock<DispatcherOfAnotherSignalHeader>>();
    host.RegisterPlugin(TestDispatcherPlugin::pluginId, dispatcher);
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    // Built from SIGSLOT_VERSION so that it stays right when the header changes. If that were 3,
    // the text would name version 4 for the dispatcher and 3 for the module.
    const std::wstring expected =
        L"The document dispatcher was built with version " + std::to_wstring(SIGSLOT_VERSION + 1) +
        L" of sigslot.h and this module with version " + std::to_wstring(SIGSLOT_VERSION) +
        L". Opened and saved documents are not added to the history.";
    // Without a Times clause gMock expects exactly one call, so a second report, say one per
    // signal, would fail the test.
    EXPECT_CALL(
        *host.reporter,
        ReportException(
            AllOf(WhenDynamicCastTo<const Common::OruException&>(
                      Property(&Common::OruException::GetFile, std::string("RecentorPlugin"))),
                  Property(&Common::Exception::GetExceptionMessage, testing::StrEq(expected))),
            true, Property(&Common::Path::AsString, testing::IsEmpty())));
    const auto plugin = CreateHistoryPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(dispatcher->DocumentOpened.connection_count(), 0u);
    EXPECT_EQ(dispatcher->DocumentSaved.connection_count(), 0u);
}

// Destroying one plug-in must remove its own connections only. The counts go from two to one, and
// the signals sent afterwards are recorded once each, by the plug-in that remains.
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
    // Compares addresses, not text: both plug-ins return a reference to the same string, so it
    // does not belong to either of them.
    EXPECT_EQ(&first->GetId(), &second->GetId());
}

// Signals and actions meet the same quiet treatment when the store has no settings part: no entry,
// no message, no report, and HandleAction answers false.
TEST_F(PluginLifecycle, storeWithoutSettingsIsSkippedSilently)
{
    const auto dispatcher = RegisterDispatcher();
    const auto plugin = CreateHistoryPlugin();
    const auto plainStore = boost::make_shared<StoreWithoutSettings>();
    RegisterStore(plainStore);
    ExpectNothingShownOrReported();

    Emit(*dispatcher, L"/home/ana/a.txt");
    // A cast to a reference throws if the plug-in does not offer this interface, so the test fails
    // at once instead of using a null pointer.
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
    // A working dispatcher is registered all the same, so the missing connections at the end come
    // from the failed lookup and not from an empty registry.
    const auto dispatcher = RegisterDispatcher();
    // WillOnce allows a single lookup; asking again after the failure would break the test.
    EXPECT_CALL(*host.plugins, GetPlugin(TestDispatcherPlugin::pluginId, true))
        .WillOnce(Failing<boost::shared_ptr<Oru::IPlugin>>(kind, L"plug-ins unavailable"));
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);
    EXPECT_CALL(*host.reporter,
                ReportException(AllOf(WhenDynamicCastTo<const Common::OruException&>(_),
                                      Property(&Common::Exception::GetExceptionMessage,
                                               testing::StrEq(L"plug-ins unavailable"))),
                                true, Property(&Common::Path::AsString, testing::IsEmpty())))
        .Times(kind == FaultKind::FrameworkException ? 1 : 0);

    // EXPECT_THROW needs its exception type at compile time, so the kinds are told apart by a
    // switch and not by a column in a table.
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
    // Checked for all three kinds, so neither the plug-in that was made nor a construction that
    // was broken off may leave a connection behind.
    EXPECT_EQ(dispatcher->DocumentOpened.connection_count(), 0u);
    EXPECT_EQ(dispatcher->DocumentSaved.connection_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, DispatcherLookupFailure,
                         testing::Values(FaultKind::HostException, FaultKind::FrameworkException,
                                         FaultKind::OtherException),
                         [](const auto& info) { return FaultName(info.param); });

} // namespace
