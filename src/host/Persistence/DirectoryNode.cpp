/*
 * Stores a URI, a display name and child nodes, moved in at construction, and hands them out as
 * const references that are valid only while the node lives.
 */
#include "host/Persistence/DirectoryNode.h"

#include <utility>

namespace Persistence {

DirectoryNode::DirectoryNode(Common::URI uri, Common::Path displayName, Children children)
    : uri(std::move(uri)), displayName(std::move(displayName)), children(std::move(children))
{
}

DirectoryNode::~DirectoryNode() = default;

const Common::URI& DirectoryNode::GetURI() const
{
    return uri;
}

const Common::Path& DirectoryNode::GetDisplayName() const
{
    return displayName;
}

const DirectoryNode::Children& DirectoryNode::GetChildren() const
{
    return children;
}

} // namespace Persistence
