/*
 * Serves a history root that changes with each recording without building anything at that moment.
 * The constructor makes the document nodes once, then one root for each step, whose children are
 * shared pointers into that set. Record only advances `current`, wrapping at the end, and
 * GetRootNode hands out the root at that index.
 */
#include "ShiftingHistoryStore.h"

#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"

#include <boost/make_shared.hpp>

ShiftingHistoryStore::ShiftingHistoryStore()
{
    std::vector<boost::shared_ptr<Persistence::DirectoryNode>> documents;
    for (int document = 0; document < DocumentCount; ++document) {
        const Common::Path path(DocumentPath(document), std::wstring());
        documents.push_back(boost::make_shared<Persistence::DirectoryNode>(
            Common::URIFromPath(path), Common::Path(std::wstring(), path.GetFileName())));
    }
    for (int recorded = 0; recorded < DocumentCount; ++recorded) {
        Persistence::DirectoryNode::Children entries;
        for (int position = 0; position < ShownCount; ++position)
            entries.push_back(documents[DocumentAt(recorded, position)]);
        roots.push_back(boost::make_shared<Persistence::DirectoryNode>(
            Common::URI("zentrova.history://", true), Common::Path(), entries));
    }
}

ShiftingHistoryStore::~ShiftingHistoryStore() = default;

boost::shared_ptr<Persistence::DirectoryNode>
ShiftingHistoryStore::GetRootNode(Common::ILogContext&)
{
    return roots[current];
}

void ShiftingHistoryStore::Record()
{
    current = (current + 1) % DocumentCount;
}

int ShiftingHistoryStore::DocumentAt(int recorded, int position)
{
    // In C++ the result of % takes the sign of the dividend, so early steps would give a negative
    // index. With `recorded` 0 and `position` 3, -3 becomes 997, a valid document.
    return ((recorded - position) % DocumentCount + DocumentCount) % DocumentCount;
}

std::wstring ShiftingHistoryStore::DocumentPath(int document)
{
    return L"/home/ana/Documents/Minutes & notes " + std::to_wstring(document) + L".odt";
}
