#pragma once

#include "host/Persistence/PersistenceExport.h"

#include <boost/shared_ptr.hpp>

namespace Common {
class ILogContext;
class URI;
} // namespace Common

namespace Persistence {

class DirectoryNode;

// Hands out the nodes of the stores the Resolver knows.
class PERSISTENCE_EXPORT FileStoreManager
{
public:
    static FileStoreManager& Instance();
    virtual ~FileStoreManager();

    // The root node of the store registered for `uri`; throws
    // Common::Exception when there is none.
    virtual boost::shared_ptr<DirectoryNode>
    GetDirectoryNode(const Common::URI& uri, Common::ILogContext& log, unsigned int flags);

protected:
    FileStoreManager();
};

} // namespace Persistence
