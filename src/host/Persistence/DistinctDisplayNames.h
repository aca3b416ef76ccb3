#pragma once

#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/PersistenceExport.h"

#include <string>
#include <vector>

namespace Persistence {

// A document's bare name and the folder it lies in, split into components.
struct NamedLocation
{
    std::wstring name;
    std::vector<std::wstring> folders;
};

// The names to show for a list of documents: a name shared by several
// entries gains the shortest end of its folder that no other entry of the
// same name ends with ("notes.txt — projA"); a unique name stays bare.
PERSISTENCE_EXPORT std::vector<std::wstring>
DistinctDisplayNames(const std::vector<NamedLocation>& locations);

// The same for the store's entries, told which of them share their name
// with another (the store keeps count as it changes): those come back as new
// nodes with the longer name, the others as they are.
PERSISTENCE_EXPORT DirectoryNode::Children
WithDistinctDisplayNames(DirectoryNode::Children entries, const std::vector<bool>& sharesName);

} // namespace Persistence
