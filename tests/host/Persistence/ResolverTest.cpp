/*
 * Checks the registry that maps a URI to a file store, and the manager that fetches a directory
 * node from the store found there. Both are reached as process-wide instances, so what a test
 * registers or records outlives it unless undone; the fixture's TearDown does that for the plain
 * URI and the history. Small stores defined here are registered and then looked up, often by
 * comparing pointers, which shows that the very object registered comes back. The last tests
 * follow how long a store lives once it leaves the registry, outside or inside a call on it.
 */
#include "host/Persistence/Resolver.h"
#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/FileStoreManager.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

// A store that resolves but offers no history settings.
class PlainStore : public Persistence::IFileStore
{
public:
    boost::shared_ptr<Persistence::DirectoryNode>
    ResolveNode(const Common::URI& uri, Common::ILogContext&, unsigned int) override
    {
        // Makes a fresh node on each call, unlike GetRootNode, so a pointer comparison tells which
        // of the two a caller used.
        return boost::make_shared<Persistence::DirectoryNode>(uri, Common::Path());
    }

    boost::shared_ptr<Persistence::DirectoryNode> GetRootNode(Common::ILogContext&) override
    {
        return root;
    }

    // Kept as a member so that repeated calls hand out the same node and a test can compare
    // against it.
    boost::shared_ptr<Persistence::DirectoryNode> root =
        boost::make_shared<Persistence::DirectoryNode>(Common::URI("test.plain://", true),
                                                       Common::Path(L"", L"plain"));
};

class ResolverTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Runs after tests that registered nothing under this URI as well, so unregistering an
        // absent key has to be harmless here.
        Persistence::Resolver::Instance().Unregister(plainURI);
        if (auto settings = History()) {
            settings->ClearHistory();
            // Puts back the limit that historyStoreIsRegisteredFromTheStart expects, so the tests
            // do not depend on their order.
            settings->SetMaxHistoryItems(4);
        }
    }

    boost::shared_ptr<Persistence::IRecentorSettings> History()
    {
        // The cast yields null when the resolved store does not implement the settings interface;
        // a URI that is not registered throws from Resolve instead.
        return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
            Persistence::Resolver::Instance().Resolve(
                Common::URI(Common::ToSString(L"zentrova.history://"), true), log, 0x70));
    }

    // Turns a failed lookup into its message so that tests can search it. The text returned on
    // success contains no URI, so a lookup that wrongly succeeds fails those searches too.
    std::string FailureOf(const Common::URI& uri)
    {
        try {
            Persistence::Resolver::Instance().Resolve(uri, log, 0x70);
        } catch (const Common::Exception& e) {
            return e.what();
        }
        return "no failure";
    }

    Common::NullLogContext log;
    const Common::URI plainURI{"test.plain://", true};
};

TEST_F(ResolverTest, historyStoreIsRegisteredFromTheStart)
{
    ASSERT_TRUE(History());
    EXPECT_EQ(History()->GetMaxHistoryItems(), 4u);
}

TEST_F(ResolverTest, anySpellingOfTheHistoryURIFindsTheSameStore)
{
    auto& resolver = Persistence::Resolver::Instance();
    // One key is built from wide text and the other from narrow text in different case; equal
    // pointers mean both led to one entry.
    EXPECT_EQ(resolver.Resolve(Common::URI(L"zentrova.history://", true), log, 0x70),
              resolver.Resolve(Common::URI("ZENTROVA.History://", true), log, 0x70));
}

TEST_F(ResolverTest, unknownURIFailsNamingIt)
{
    // The quotes are part of the searched text, so the message has to carry the URI quoted and in
    // full.
    EXPECT_NE(FailureOf(Common::URI("nowhere.store://", true)).find("\"nowhere.store://\""),
              std::string::npos);
}

TEST_F(ResolverTest, storeWithoutSettingsResolvesAndOffersNone)
{
    auto store = boost::make_shared<PlainStore>();
    Persistence::Resolver::Instance().Register(plainURI, store);
    const auto resolved = Persistence::Resolver::Instance().Resolve(plainURI, log, 0x70);
    EXPECT_EQ(resolved, store);
    EXPECT_FALSE(boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(resolved));
    // Equality with the stored root shows that the manager asked GetRootNode: ResolveNode would
    // have made a new node with another address.
    EXPECT_EQ(Persistence::FileStoreManager::Instance().GetDirectoryNode(plainURI, log, 0x71),
              store->root);
}

TEST_F(ResolverTest, registeringAgainReplaces)
{
    auto first = boost::make_shared<PlainStore>();
    auto second = boost::make_shared<PlainStore>();
    Persistence::Resolver::Instance().Register(plainURI, first);
    Persistence::Resolver::Instance().Register(plainURI, second);
    EXPECT_EQ(Persistence::Resolver::Instance().Resolve(plainURI, log, 0x70), second);
}

// Keys of one length are told apart by their text.
TEST_F(ResolverTest, storesUnderURIsOfTheSameLengthStayApart)
{
    const Common::URI otherURI("test.other://", true);
    // Guards the premise of the test: both texts are 13 characters long, so a lookup that went by
    // length alone would mix them up.
    ASSERT_EQ(otherURI.toString().size(), plainURI.toString().size());
    auto plain = boost::make_shared<PlainStore>();
    auto other = boost::make_shared<PlainStore>();
    auto& resolver = Persistence::Resolver::Instance();
    resolver.Register(plainURI, plain);
    resolver.Register(otherURI, other);
    const auto plainFound = resolver.Resolve(plainURI, log, 0x70);
    const auto otherFound = resolver.Resolve(otherURI, log, 0x70);
    // TearDown removes only the plain URI, so this one is removed here, before the expectations.
    // The last lookup then also shows that removing one key leaves its neighbour.
    resolver.Unregister(otherURI);
    EXPECT_EQ(plainFound, plain);
    EXPECT_EQ(otherFound, other);
    EXPECT_EQ(resolver.Resolve(plainURI, log, 0x70), plain);
}

TEST_F(ResolverTest, unregisteringRemoves)
{
    Persistence::Resolver::Instance().Register(plainURI, boost::make_shared<PlainStore>());
    Persistence::Resolver::Instance().Unregister(plainURI);
    EXPECT_NE(FailureOf(plainURI).find("test.plain://"), std::string::npos);
}

TEST_F(ResolverTest, emptyStoreIsRefusedAndTheOldOneKept)
{
    auto store = boost::make_shared<PlainStore>();
    auto& resolver = Persistence::Resolver::Instance();
    resolver.Register(plainURI, store);
    // The refusal must come before the existing entry is touched, or the lookup below would no
    // longer find the first store.
    EXPECT_THROW(resolver.Register(plainURI, nullptr), Common::Exception);
    EXPECT_EQ(resolver.Resolve(plainURI, log, 0x70), store);
}

TEST_F(ResolverTest, managerGivesTheHistoryAsRecorded)
{
    // Recorded in the order a, b and expected back as b, a: the latest opened file comes first.
    History()->RecordOpened(Common::URI("file:///tmp/a.txt", true), L"a.txt", false);
    History()->RecordOpened(Common::URI("file:///tmp/b.txt", true), L"b.txt", false);
    const auto root = Persistence::FileStoreManager::Instance().GetDirectoryNode(
        Common::URI(L"zentrova.history://", true), log, 0x71);
    // Stops the test on a wrong size, because the lines below index both children.
    ASSERT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(root->GetChildren()[0]->GetDisplayName().AsString(), L"b.txt");
    EXPECT_EQ(root->GetChildren()[1]->GetURI().toString(), "file:///tmp/a.txt");
}

TEST_F(ResolverTest, managerFailsForAnUnknownURI)
{
    EXPECT_THROW(Persistence::FileStoreManager::Instance().GetDirectoryNode(
                     Common::URI("nowhere.store://", true), log, 0x71),
                 Common::Exception);
}

// A store that leaves the registry, replaced or removed, inside its own call
// for the root node: the registry held its only share.
class LeavingStore : public PlainStore
{
public:
    // Holds a reference to the caller's flag, which must outlive the store since the destructor
    // writes to it.
    LeavingStore(bool& destroyed, bool replace) : destroyed(destroyed), replace(replace) {}
    ~LeavingStore() override { destroyed = true; }

    boost::shared_ptr<Persistence::DirectoryNode> GetRootNode(Common::ILogContext& log) override
    {
        auto& resolver = Persistence::Resolver::Instance();
        const Common::URI uri("test.plain://", true);
        if (replace)
            resolver.Register(uri, boost::make_shared<PlainStore>());
        else
            resolver.Unregister(uri);
        // Still this store's own member, read after it left the registry.
        destroyedInsideItsCall = destroyed;
        // Copies the root pointer out of this object, so the node survives in the caller after the
        // store is gone.
        return PlainStore::GetRootNode(log);
    }

    bool& destroyed;
    bool replace;
    // Static so that the test can read it once the store that wrote it no longer exists.
    static bool destroyedInsideItsCall;
};

bool LeavingStore::destroyedInsideItsCall = false;

// With no call under way, the registry's share is the last one: a store
// replaced or removed goes at once, and with it what it holds.
TEST_F(ResolverTest, aStoreThatLeavesOutsideAnyCallGoesAtOnce)
{
    for (const bool replace : {false, true}) {
        bool destroyed = false;
        auto& resolver = Persistence::Resolver::Instance();
        // The temporary pointer ends with this statement, leaving the registry as sole owner.
        // GetRootNode is not called here, so the flag passed to the constructor has no effect in
        // this test.
        resolver.Register(plainURI, boost::make_shared<LeavingStore>(destroyed, replace));
        if (replace)
            resolver.Register(plainURI, boost::make_shared<PlainStore>());
        else
            resolver.Unregister(plainURI);
        EXPECT_TRUE(destroyed) << "replace: " << replace;
    }
}

TEST_F(ResolverTest, aStoreThatLeavesInsideItsOwnCallLivesUntilTheCallReturns)
{
    for (const bool replace : {false, true}) {
        bool destroyed = false;
        // The static keeps its value between rounds and is cleared before each one.
        LeavingStore::destroyedInsideItsCall = false;
        Persistence::Resolver::Instance().Register(
            plainURI, boost::make_shared<LeavingStore>(destroyed, replace));
        // The store drops its own registration during this call, so something on the calling side
        // must hold a share until GetRootNode has returned.
        const auto root =
            Persistence::FileStoreManager::Instance().GetDirectoryNode(plainURI, log, 0x71);
        EXPECT_EQ(root->GetDisplayName().AsString(), L"plain");
        // The two flags bracket the moment of destruction: not yet while the store's method was
        // running, but done by the time the manager had returned.
        EXPECT_FALSE(LeavingStore::destroyedInsideItsCall) << "replace: " << replace;
        EXPECT_TRUE(destroyed) << "replace: " << replace;
    }
}

} // namespace
