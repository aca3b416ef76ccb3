#include "host/Persistence/HistoryStore.h"

#include "host/Common/ILogContext.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/DistinctDisplayNames.h"

#include <boost/make_shared.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Persistence {

namespace {

// For a file the name to show is its file name; for anything else the last
// non-empty segment of the URI text (or the whole text if it has none).
std::wstring TextNameOf(const Common::URI& uri)
{
    const std::string& text = uri.toString();
    const std::size_t last = text.find_last_not_of('/');
    if (last == std::string::npos)
        return Common::ToWString(text);
    const std::size_t slash = text.rfind('/', last);
    const std::size_t first = slash == std::string::npos ? 0 : slash + 1;
    return Common::ToWString(text.substr(first, last + 1 - first));
}

boost::shared_ptr<DirectoryNode> MakeEntry(const Common::URI& uri, std::wstring name)
{
    return boost::make_shared<DirectoryNode>(uri, Common::Path(std::wstring(), std::move(name)));
}

// A malformed file URI still gets a name from its text.
boost::shared_ptr<DirectoryNode> MakeEntry(const Common::URI& uri)
{
    std::optional<std::wstring> fileName;
    if (uri.IsFile())
        fileName = Common::LocalFileNameOf(uri);
    return MakeEntry(uri, fileName ? std::move(*fileName) : TextNameOf(uri));
}

struct UriTextOf
{
    using result_type = std::string;
    const std::string& operator()(const boost::shared_ptr<DirectoryNode>& entry) const
    {
        return entry->GetURI().toString();
    }
};

struct NameOf
{
    using result_type = std::wstring;
    const std::wstring& operator()(const boost::shared_ptr<DirectoryNode>& entry) const
    {
        return entry->GetDisplayName().AsString();
    }
};

} // namespace

struct HistoryStore::Impl
{
    // Most recent first, found by URI text and by name in constant time, so
    // that a move to the front, a trim and restoring N entries cost O(1)
    // each; one node per entry holds the order and both keys, so they
    // cannot drift apart.
    using Entries = boost::multi_index_container<
        boost::shared_ptr<DirectoryNode>,
        boost::multi_index::indexed_by<
            boost::multi_index::sequenced<>,
            boost::multi_index::hashed_unique<UriTextOf, std::hash<std::string>>,
            boost::multi_index::hashed_non_unique<NameOf, std::hash<std::wstring>>>>;
    Entries entries;
    // Entries whose name an earlier-listed one already shows: while there are
    // none, the root node needs no longer names.
    std::size_t repeatedNames = 0;
    std::uint32_t maxItems = DefaultMaxHistoryItems;
    // Handed out as is until the list changes; a change drops it rather than
    // editing it, so a caller's snapshot never changes under it.
    boost::shared_ptr<DirectoryNode> root;
    ChangeObserver observer;

    auto& ByUri() { return entries.get<1>(); }
    auto& ByName() { return entries.get<2>(); }

    Entries::iterator Find(const Common::URI& uri)
    {
        const auto found = ByUri().find(uri.toString());
        return found == ByUri().end() ? entries.end() : entries.project<0>(found);
    }

    // Unless an entry for the same URI is held; either way the entry listed
    // for the URI, and whether it is the one given.
    std::pair<Entries::iterator, bool> Insert(Entries::iterator before,
                                              const boost::shared_ptr<DirectoryNode>& entry)
    {
        const bool nameShown = ByName().find(entry->GetDisplayName().AsString()) != ByName().end();
        const auto inserted = entries.insert(before, entry);
        if (inserted.second && nameShown)
            ++repeatedNames;
        return inserted;
    }

    void Erase(Entries::iterator entry)
    {
        const auto sameName = ByName().equal_range((*entry)->GetDisplayName().AsString());
        if (std::next(sameName.first) != sameName.second)
            --repeatedNames;
        entries.erase(entry);
    }

    void Clear()
    {
        entries.clear();
        repeatedNames = 0;
    }

    void Trim()
    {
        while (entries.size() > maxItems)
            Erase(std::prev(entries.end()));
    }

    bool Record(const Common::URI& uri)
    {
        if (uri.IsEmpty())
            return false;
        const auto found = Find(uri);
        if (found != entries.end())
            entries.relocate(entries.begin(), found);
        else
            Insert(entries.begin(), MakeEntry(uri));
        Trim();
        root.reset();
        return true;
    }

    DirectoryNode::Children Children()
    {
        DirectoryNode::Children children;
        children.reserve(entries.size());
        children.insert(children.end(), entries.begin(), entries.end());
        if (repeatedNames == 0)
            return children;
        std::vector<bool> sharesName;
        sharesName.reserve(children.size());
        for (const auto& entry : children)
            sharesName.push_back(ByName().count(entry->GetDisplayName().AsString()) > 1);
        return WithDistinctDisplayNames(std::move(children), sharesName);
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
    if (uri.IsEmpty()) {
        log.Log(1, L"History: an empty URI is not kept.");
        return MakeEntry(uri);
    }
    // Saved state may be damaged or come from elsewhere. An entry that names
    // no local file could never be shown or reopened, and every refresh of
    // the recent-file menu would fail on it, so it is not kept. The one
    // decoding of the path tells that and gives the entry its name.
    std::optional<std::wstring> fileName = Common::LocalFileNameOf(uri);
    if (fileName && impl->entries.size() < impl->maxItems) {
        // A restore enters every document anew: the insertion itself finds a
        // held one, so each URI is looked up once.
        auto entry = MakeEntry(uri, std::move(*fileName));
        const auto [listed, added] = impl->Insert(impl->entries.end(), entry);
        if (!added)
            return *listed;
        impl->root.reset();
        NotifyChange(HistoryChange::Kind::Resolved, uri);
        return entry;
    }
    const auto found = impl->Find(uri);
    if (found != impl->entries.end())
        return *found;
    if (!fileName) {
        log.Log(1,
                L"History: not a local document, not kept: " + Common::ToWString(uri.toString()));
        return MakeEntry(uri, TextNameOf(uri));
    }
    // The store is full: returned, not kept.
    return MakeEntry(uri, std::move(*fileName));
}

boost::shared_ptr<DirectoryNode> HistoryStore::GetRootNode(Common::ILogContext&)
{
    if (!impl->root) {
        static const Common::URI rootUri(HistoryStoreUri, true);
        impl->root = boost::make_shared<DirectoryNode>(
            rootUri, Common::Path(std::wstring(), L"History"), impl->Children());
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
    impl->Erase(found);
    impl->root.reset();
    NotifyChange(HistoryChange::Kind::Removed, uri);
    return true;
}

} // namespace Persistence
