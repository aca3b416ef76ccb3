/*
 * Both ten-entry trees are built once, in the constructor, and GetRootNode hands out whichever one
 * `current` selects. Flip therefore only changes an index, so a timed loop that calls it pays
 * nothing for building entries.
 */
#include "AlternatingHistoryStore.h"

#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"

#include <boost/make_shared.hpp>

namespace {

boost::shared_ptr<Persistence::DirectoryNode> MakeRoot(int list)
{
    Persistence::DirectoryNode::Children entries;
    for (int index = 0; index < 10; ++index) {
        const Common::Path path(AlternatingHistoryStore::EntryPath(list, index), std::wstring());
        // The node's second path holds only the file name: list 0, index 3 gives "Quarterly report
        // 3.odt".
        entries.push_back(boost::make_shared<Persistence::DirectoryNode>(
            Common::URIFromPath(path), Common::Path(std::wstring(), path.GetFileName())));
    }
    return boost::make_shared<Persistence::DirectoryNode>(Common::URI("zentrova.history://", true),
                                                          Common::Path(), entries);
}

} // namespace

AlternatingHistoryStore::AlternatingHistoryStore() : roots{MakeRoot(0), MakeRoot(1)} {}

AlternatingHistoryStore::~AlternatingHistoryStore() = default;

boost::shared_ptr<Persistence::DirectoryNode>
AlternatingHistoryStore::GetRootNode(Common::ILogContext&)
{
    return roots[current];
}

void AlternatingHistoryStore::Flip()
{
    // Swaps 0 and 1, so `current` stays a valid index into the two roots.
    current = 1 - current;
}

std::wstring AlternatingHistoryStore::EntryPath(int list, int index)
{
    // Any list other than 0 gives the second folder, whose names contain an ampersand, the
    // character Qt menu texts use to mark a mnemonic.
    return std::wstring(list == 0 ? L"/home/ana/Documents/Quarterly report "
                                  : L"/home/ana/Projects/Draft & notes ") +
           std::to_wstring(index) + L".odt";
}
