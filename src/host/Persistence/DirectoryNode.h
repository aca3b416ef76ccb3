#pragma once

#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/PersistenceExport.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Persistence {

// One node of a store: a document entry, or a folder whose children are
// entries. Nodes handed out are snapshots: a store that changes builds new
// nodes, so a caller's copy never changes under it.
class PERSISTENCE_EXPORT DirectoryNode
{
public:
    using Children = std::vector<boost::shared_ptr<DirectoryNode>>;

    DirectoryNode(Common::URI uri, Common::Path displayName, Children children = {});
    ~DirectoryNode();

    const Common::URI& GetURI() const;
    const Common::Path& GetDisplayName() const;
    const Children& GetChildren() const;

private:
    Common::URI uri;
    Common::Path displayName;
    Children children;
};

} // namespace Persistence
