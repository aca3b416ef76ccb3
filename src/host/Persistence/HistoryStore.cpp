#include "host/Persistence/HistoryStore.h"

#include "host/Common/Exception.h"
#include "host/Common/ILogContext.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/DistinctDisplayNames.h"

#include <boost/make_shared.hpp>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Persistence {

namespace {

// For a file the name to show is its file name; for anything else the last
// non-empty segment of the URI text (or the whole text if it has none).
std::wstring DisplayNameOf(const Common::URI& uri)
{
    if (uri.IsFile()) {
        try {
            return Common::PathFromURI(uri).GetFileName();
        } catch (const Common::Exception&) {
            // A malformed file URI still gets a name from its text below.
        }
    }
    const std::string& text = uri.toString();
    const std::size_t last = text.find_last_not_of('/');
    if (last == std::string::npos)
        return Common::ToWString(text);
    const std::size_t slash = text.rfind('/', last);
    const std::size_t first = slash == std::string::npos ? 0 : slash + 1;
    return Common::ToWString(text.substr(first, last + 1 - first));
}

boost::shared_ptr<DirectoryNode> MakeEntry(const Common::URI& uri)
{
    return boost::make_shared<DirectoryNode>(uri, Common::Path(std::wstring(), DisplayNameOf(uri)));
}

} // namespace

struct HistoryStore::Impl
{
    // Most recent first. A list, so that moving an entry to the front and
    // trimming the tail cost the same at any length; `index` finds an entry
    // by its URI text in constant time, so restoring N entries is O(N).
    using Entries = std::list<boost::shared_ptr<DirectoryNode>>;
    Entries entries;
    // Keyed by views of the entries' own URI texts, which live as long as
    // the entries stay listed.
    std::unordered_map<std::string_view, Entries::iterator> index;
    std::uint32_t maxItems = DefaultMaxHistoryItems;
    // Handed out as is until the list changes; a change drops it rather than
    // editing it, so a caller's snapshot never changes under it.
    boost::shared_ptr<DirectoryNode> root;
    ChangeObserver observer;

    Entries::iterator Find(const Common::URI& uri)
    {
        const auto found = index.find(std::string_view(uri.toString()));
        return found == index.end() ? entries.end() : found->second;
    }

    void Insert(Entries::iterator before, boost::shared_ptr<DirectoryNode> entry)
    {
        const std::string_view key = entry->GetURI().toString();
        index.emplace(key, entries.insert(before, std::move(entry)));
    }

    void Clear()
    {
        entries.clear();
        index.clear();
    }

    void Trim()
    {
        while (entries.size() > maxItems) {
            index.erase(std::string_view(entries.back()->GetURI().toString()));
            entries.pop_back();
        }
    }

    bool Record(const Common::URI& uri)
    {
        if (uri.IsEmpty())
            return false;
        const auto found = Find(uri);
        if (found != entries.end())
            entries.splice(entries.begin(), entries, found);
        else
            Insert(entries.begin(), MakeEntry(uri));
        Trim();
        root.reset();
        return true;
    }
};

HistoryStore::HistoryStore() : impl(boost::make_shared<Impl>()) {}

HistoryStore::~HistoryStore() = default;

// Restoring a saved list clears the store and resolves each saved URI in
// order, most recent first, so an unknown document goes to the end. The end
// is also where the capacity trims: once the store is full, the document is
// returned as a node but not kept. That keeps the invariant that the store
// never holds more than its maximum, and a saved list longer than the
// maximum (or an arbitrarily long one) restores its most recent entries.
boost::shared_ptr<DirectoryNode> HistoryStore::ResolveNode(const Common::URI& uri,
                                                           Common::ILogContext& log, unsigned int)
{
    const auto found = impl->Find(uri);
    if (found != impl->entries.end())
        return *found;
    auto entry = MakeEntry(uri);
    if (uri.IsEmpty()) {
        log.Log(1, L"History: an empty URI is not kept.");
        return entry;
    }
    // Saved state may be damaged or come from elsewhere. An entry that names
    // no local file could never be shown or reopened, and every refresh of
    // the recent-file menu would fail on it, so it is not kept.
    if (!Common::IsLocalFileURI(uri)) {
        log.Log(1,
                L"History: not a local document, not kept: " + Common::ToWString(uri.toString()));
        return entry;
    }
    if (impl->entries.size() < impl->maxItems) {
        impl->Insert(impl->entries.end(), entry);
        impl->root.reset();
        NotifyChange(HistoryChange::Kind::Resolved, uri);
    }
    return entry;
}

boost::shared_ptr<DirectoryNode> HistoryStore::GetRootNode(Common::ILogContext&)
{
    if (!impl->root) {
        impl->root = boost::make_shared<DirectoryNode>(
            Common::URI(HistoryStoreUri, true), Common::Path(std::wstring(), L"History"),
            WithDistinctDisplayNames(
                DirectoryNode::Children(impl->entries.begin(), impl->entries.end())));
    }
    return impl->root;
}

void HistoryStore::SetMaxHistoryItems(std::uint32_t count)
{
    if (count == impl->maxItems)
        return;
    impl->maxItems = count;
    if (impl->entries.size() > count) {
        impl->Trim();
        impl->root.reset();
    }
    NotifyChange(HistoryChange::Kind::MaxChanged);
}

std::uint32_t HistoryStore::GetMaxHistoryItems() const
{
    return impl->maxItems;
}

std::uint32_t HistoryStore::GetItemCount() const
{
    // Bounded by maxItems, itself 32 bits, so this never truncates.
    return static_cast<std::uint32_t>(impl->entries.size());
}

// Reported even when this list is empty already: another instance's copy
// of the history may not be, and a clear is meant for all of them.
void HistoryStore::ClearHistory()
{
    if (!impl->entries.empty()) {
        impl->Clear();
        impl->root.reset();
    }
    NotifyChange(HistoryChange::Kind::Cleared);
}

// The name and flag carry nothing the history needs: the display name comes
// from the URI so that the same document always shows the same name.
void HistoryStore::RecordOpened(const Common::URI& uri, const std::wstring&, bool)
{
    if (impl->Record(uri))
        NotifyChange(HistoryChange::Kind::Recorded, uri);
}

void HistoryStore::RecordSaved(const Common::URI& uri, const std::wstring&, bool)
{
    if (impl->Record(uri))
        NotifyChange(HistoryChange::Kind::Recorded, uri);
}

void HistoryStore::SetChangeObserver(ChangeObserver observer)
{
    impl->observer = std::move(observer);
}

void HistoryStore::NotifyChange(HistoryChange::Kind kind, const Common::URI& uri)
{
    if (!impl->observer)
        return;
    HistoryChange change;
    change.kind = kind;
    change.uri = uri;
    change.maxItems = impl->maxItems;
    // A copy: the observer may replace itself while it runs.
    const ChangeObserver observer = impl->observer;
    observer(change);
}

bool HistoryStore::RemoveEntry(const Common::URI& uri)
{
    const auto found = impl->Find(uri);
    if (found == impl->entries.end())
        return false;
    // The key is a view of the entry's own text: it goes first.
    impl->index.erase(std::string_view((*found)->GetURI().toString()));
    impl->entries.erase(found);
    impl->root.reset();
    NotifyChange(HistoryChange::Kind::Removed, uri);
    return true;
}

} // namespace Persistence
