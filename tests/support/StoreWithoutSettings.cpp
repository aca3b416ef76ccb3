/*
 * Each resolve makes a new node and appends it to a list, which every root read then passes to a
 * freshly built root.
 */
#include "support/StoreWithoutSettings.h"

#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/HistoryStore.h"

#include <boost/make_shared.hpp>

namespace TestSupport {

StoreWithoutSettings::StoreWithoutSettings() = default;
StoreWithoutSettings::~StoreWithoutSettings() = default;

boost::shared_ptr<Persistence::DirectoryNode>
StoreWithoutSettings::ResolveNode(const Common::URI& uri, Common::ILogContext&, unsigned int)
{
    // Nothing looks for an earlier match, so resolving one URI twice adds two entries.
    entries.push_back(boost::make_shared<Persistence::DirectoryNode>(
        uri, Common::Path(std::wstring(), L"entry")));
    return entries.back();
}

boost::shared_ptr<Persistence::DirectoryNode>
StoreWithoutSettings::GetRootNode(Common::ILogContext&)
{
    ++rootReads;
    // Two reads give two distinct root objects, so compare contents, not pointers.
    return boost::make_shared<Persistence::DirectoryNode>(
        Common::URI(Persistence::HistoryStoreUri, true), Common::Path(std::wstring(), L"History"),
        entries);
}

} // namespace TestSupport
