#pragma once

#include "host/Persistence/HistoryChange.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"

#include <functional>

namespace Persistence {

// The address the resolver registers the history store under.
inline constexpr wchar_t HistoryStoreUri[] = L"zentrova.history://";

// The reference history store: entries most recent first, a repeat of the
// same document (by normalised URI) moves to the front, the capacity trims
// the tail, ResolveNode appends a document that is not yet held.
class PERSISTENCE_EXPORT HistoryStore : public IFileStore, public IRecentorSettings
{
public:
    static constexpr std::uint32_t DefaultMaxHistoryItems = 4;

    HistoryStore();
    ~HistoryStore() override;
    // The list lives behind a shared pointer: a copy would silently share it.
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    boost::shared_ptr<DirectoryNode> ResolveNode(const Common::URI& uri, Common::ILogContext& log,
                                                 unsigned int flags) override;
    boost::shared_ptr<DirectoryNode> GetRootNode(Common::ILogContext& log) override;

    void SetMaxHistoryItems(std::uint32_t count) override;
    std::uint32_t GetMaxHistoryItems() const override;
    std::uint32_t GetItemCount() const override;
    void ClearHistory() override;
    void RecordOpened(const Common::URI& uri, const std::wstring& name, bool flag) override;
    void RecordSaved(const Common::URI& uri, const std::wstring& name, bool flag) override;

    // Called after every change of the list or the capacity, whoever made
    // it; the host saves and merges its state from these. One observer.
    using ChangeObserver = std::function<void(const HistoryChange&)>;
    void SetChangeObserver(ChangeObserver observer);

    // Host side: drops the entry for `uri`; false when there is none.
    bool RemoveEntry(const Common::URI& uri);

private:
    void NotifyChange(HistoryChange::Kind kind, const Common::URI& uri = Common::URI());

    struct Impl;
    boost::shared_ptr<Impl> impl;
};

} // namespace Persistence
