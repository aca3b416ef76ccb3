#pragma once

#include "host/Persistence/IFileStore.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace TestSupport {

// A store that resolves but offers no history settings: it keeps the URIs it
// is asked to resolve, in order, and counts how often its root is read.
class StoreWithoutSettings : public Persistence::IFileStore
{
public:
    StoreWithoutSettings();
    ~StoreWithoutSettings() override;

    boost::shared_ptr<Persistence::DirectoryNode>
    ResolveNode(const Common::URI& uri, Common::ILogContext& log, unsigned int flags) override;
    boost::shared_ptr<Persistence::DirectoryNode> GetRootNode(Common::ILogContext& log) override;

    std::vector<boost::shared_ptr<Persistence::DirectoryNode>> entries;
    int rootReads = 0;
};

} // namespace TestSupport
