#include "host/Persistence/FileStoreManager.h"

#include "host/Common/Exception.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/Resolver.h"

namespace Persistence {

FileStoreManager& FileStoreManager::Instance()
{
    static FileStoreManager manager;
    return manager;
}

FileStoreManager::FileStoreManager() = default;
FileStoreManager::~FileStoreManager() = default;

// Callers rely on a root node without testing it, so a store that offers
// none is a failure to report, not an empty result to pass on.
boost::shared_ptr<DirectoryNode> FileStoreManager::GetDirectoryNode(const Common::URI& uri,
                                                                    Common::ILogContext& log,
                                                                    unsigned int flags)
{
    Resolver& resolver = Resolver::Instance();
    resolver.ObserveCall("GetDirectoryNode", uri, flags);
    // Lent, not shared: every menu update makes this call, and a share costs
    // two atomic operations (bench_history: BM_GetDirectoryNode).
    auto root = Resolver::Loan(resolver, uri)->GetRootNode(log);
    if (!root)
        throw Common::Exception(L"The file store for the URI \"" +
                                Common::ToWString(uri.toString()) + L"\" has no root node.");
    return root;
}

} // namespace Persistence
