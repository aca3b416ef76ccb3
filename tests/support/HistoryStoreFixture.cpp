/*
 * Puts a scripted store under the history URI for the length of a test and reads entries back the
 * way the module does. The constructor registers the store and then installs CheckFlags on the
 * process-wide resolver; the destructor undoes both. Fill writes to the `store` member directly,
 * whereas the Entry readers ask FileStoreManager by URI, so they do not depend on that member.
 */
#include "support/HistoryStoreFixture.h"

#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/FileStoreManager.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <boost/make_shared.hpp>

#include <functional>

namespace TestSupport {

namespace {

std::vector<std::wstring>
EachEntry(const std::wstring& historyUri,
          const std::function<std::wstring(const Persistence::DirectoryNode&)>& take)
{
    Common::NullLogContext log;
    // 0x71 is what CheckFlags demands of GetDirectoryNode, so the fixture's own reads pass the
    // same check as the module's.
    const auto root = Persistence::FileStoreManager::Instance().GetDirectoryNode(
        Common::URI(historyUri, true), log, 0x71);
    std::vector<std::wstring> values;
    for (const auto& child : root->GetChildren())
        values.push_back(take(*child));
    return values;
}

// The flags the persistence library's callers pass with each operation.
void CheckFlags(const char* operation, const Common::URI& uri, unsigned int flags)
{
    // Every operation name but GetDirectoryNode is held to 0x70. The check is an EXPECT, so a
    // mismatch marks the test as failed but lets the lookup go on.
    const unsigned int expected = std::string(operation) == "GetDirectoryNode" ? 0x71u : 0x70u;
    EXPECT_EQ(flags, expected) << operation << " flags for " << uri.toString();
}

} // namespace

const std::wstring HistoryStoreFixture::historyUri = Persistence::HistoryStoreUri;

HistoryStoreFixture::HistoryStoreFixture() : store(boost::make_shared<ScriptedHistoryStore>())
{
    RegisterStore(store);
    Persistence::Resolver::Instance().SetCallObserver(CheckFlags);
}

HistoryStoreFixture::~HistoryStoreFixture()
{
    // The resolver outlives the fixture, so the observer is taken out before the store is
    // replaced.
    Persistence::Resolver::Instance().SetCallObserver({});
    RegisterStore(boost::make_shared<Persistence::HistoryStore>());
}

void HistoryStoreFixture::RegisterStore(const boost::shared_ptr<Persistence::IFileStore>& other)
{
    Persistence::Resolver::Instance().Register(Common::URI(historyUri, true), other);
}

void HistoryStoreFixture::UnregisterStore()
{
    Persistence::Resolver::Instance().Unregister(Common::URI(historyUri, true));
}

void HistoryStoreFixture::Fill(const std::vector<std::wstring>& paths)
{
    store->ClearHistory();
    const auto count = static_cast<std::uint32_t>(paths.size());
    // The maximum is only ever raised: with a maximum of 10, twelve paths set it to 12, while
    // three paths leave it at 10.
    if (count > store->GetMaxHistoryItems())
        store->SetMaxHistoryItems(count);
    Common::NullLogContext log;
    // ResolveNode appends, so entering in order keeps the order.
    for (const auto& path : paths)
        store->ResolveNode(Common::URI(FileUri(path), true), log, 0x70);
    // Filling uses the logged operations itself, so its own calls are dropped here. A fault armed
    // earlier on one of them, such as ResolveNode, strikes during Fill too; if it throws, the log
    // keeps the calls made so far.
    store->calls.clear();
}

std::vector<std::wstring> HistoryStoreFixture::EntryUris() const
{
    return EachEntry(historyUri, [](const Persistence::DirectoryNode& node) {
        return Common::ToWString(node.GetURI().toString());
    });
}

std::vector<std::wstring> HistoryStoreFixture::EntryPaths() const
{
    return EachEntry(historyUri, [](const Persistence::DirectoryNode& node) {
        return Common::PathFromURI(node.GetURI()).AsString();
    });
}

std::vector<std::wstring> HistoryStoreFixture::EntryNames() const
{
    return EachEntry(historyUri, [](const Persistence::DirectoryNode& node) {
        return node.GetDisplayName().AsString();
    });
}

std::wstring HistoryStoreFixture::FileUri(const std::wstring& path)
{
    return Common::ToWString(Common::URIFromPath(Common::Path(path, L"")).toString());
}

} // namespace TestSupport
