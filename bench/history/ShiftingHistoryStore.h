#pragma once

#include "host/Persistence/HistoryStore.h"

#include <string>
#include <vector>

// A history store that gains one new document at each Record: every entry
// moves down one place, as when the user opens a document. The lists are
// built up front, so recording costs nothing; documents come round again
// only after many more recordings than any text cache holds.
class ShiftingHistoryStore : public Persistence::HistoryStore
{
public:
    static constexpr int DocumentCount = 1000;
    static constexpr int ShownCount = 10;

    ShiftingHistoryStore();
    ~ShiftingHistoryStore() override;

    boost::shared_ptr<Persistence::DirectoryNode> GetRootNode(Common::ILogContext& log) override;
    void Record();
    // The document shown at `position` after `recorded` recordings.
    static int DocumentAt(int recorded, int position);
    static std::wstring DocumentPath(int document);

private:
    std::vector<boost::shared_ptr<Persistence::DirectoryNode>> roots;
    int current = 0;
};
