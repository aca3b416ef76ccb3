/*
 * Copies the history store's maximum and entry URIs into a state object and back, capping the
 * maximum at ten both ways. Each call finds the store afresh through the resolver, so no store
 * pointer is kept between calls. The maximum also marks a saved state: when its key is absent, a
 * restore changes nothing. A host exception ends either call quietly, with the steps already done
 * left in place.
 */
#include "ContractState.h"

#include "framework/IStateData.h"
#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/FileStoreManager.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::wstring MaxKey = L"maxHistoryItems";
const std::wstring ListKey = L"MRUHistoryItems";
constexpr std::uint32_t MaxItems = 10;

const Common::URI& HistoryUri()
{
    static const Common::URI uri(Persistence::HistoryStoreUri, true);
    return uri;
}

// Gives null when the resolved object does not implement IRecentorSettings; both callers then
// return without changing the state or the store.
boost::shared_ptr<Persistence::IRecentorSettings> Settings(Common::ILogContext& log)
{
    return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
        Persistence::Resolver::Instance().Resolve(HistoryUri(), log, 0x70));
}

} // namespace

ContractState::~ContractState() = default;

void ContractState::SaveState(boost::shared_ptr<Oru::IStateData> data)
{
    Common::NullLogContext log;
    try {
        const auto settings = Settings(log);
        if (!settings)
            return;
        // Written before the entries are fetched, so an exception from GetDirectoryNode leaves a
        // state with a maximum and no list.
        data->SetInteger(MaxKey, std::min(settings->GetMaxHistoryItems(), MaxItems), true);
        const auto root =
            Persistence::FileStoreManager::Instance().GetDirectoryNode(HistoryUri(), log, 0x71);
        const auto& entries = root->GetChildren();
        std::vector<std::wstring> uris;
        uris.reserve(std::min<std::size_t>(entries.size(), MaxItems));
        for (std::size_t index = 0; index < entries.size() && index < MaxItems; ++index)
            uris.push_back(Common::ToWString(entries[index]->GetURI().toString()));
        data->SetStringList(ListKey, uris, true);
    } catch (const Common::Exception&) {
        // Only the cost of being ready for a failure is measured.
    }
}

void ContractState::RestoreState(boost::shared_ptr<Oru::IStateData> data)
{
    Common::NullLogContext log;
    const std::vector<std::wstring> keys = data->GetKeys();
    if (std::find(keys.begin(), keys.end(), MaxKey) == keys.end())
        return;
    try {
        const auto settings = Settings(log);
        if (!settings)
            return;
        // A saved 25 is applied as 10; a saved 4 stays 4.
        settings->SetMaxHistoryItems(std::min(data->GetInteger(MaxKey), MaxItems));
        const std::vector<std::wstring> uris = data->GetStringList(ListKey);
        const auto store = boost::dynamic_pointer_cast<Persistence::IFileStore>(settings);
        // An empty list returns ahead of ClearHistory, so the current history is not cleared
        // although the new maximum is already set.
        if (uris.empty() || !store)
            return;
        settings->ClearHistory();
        for (const std::wstring& uri : uris)
            store->ResolveNode(Common::URI(uri, true), log, 0x70);
    } catch (const Common::Exception&) {
        // As above.
    }
}
