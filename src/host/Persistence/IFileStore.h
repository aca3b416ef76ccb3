#pragma once

#include "host/Persistence/PersistenceExport.h"

#include <boost/shared_ptr.hpp>

namespace Common {
class ILogContext;
class URI;
} // namespace Common

namespace Persistence {

class DirectoryNode;

class PERSISTENCE_EXPORT IFileStore
{
public:
    virtual ~IFileStore();
    // Makes the store hold an entry for `uri` and returns it.
    virtual boost::shared_ptr<DirectoryNode>
    ResolveNode(const Common::URI& uri, Common::ILogContext& log, unsigned int flags) = 0;
    // The store's root node, whose children are its entries; never empty.
    // FileStoreManager::GetDirectoryNode hands it to the library's callers.
    virtual boost::shared_ptr<DirectoryNode> GetRootNode(Common::ILogContext& log) = 0;
};

} // namespace Persistence
