#pragma once

#include "host/Persistence/HistoryStore.h"

#include <string>

// A history store whose ten entries change completely at each Flip: every
// refresh then has new texts to set, as after the user opened documents.
class AlternatingHistoryStore : public Persistence::HistoryStore
{
public:
    AlternatingHistoryStore();
    ~AlternatingHistoryStore() override;

    boost::shared_ptr<Persistence::DirectoryNode> GetRootNode(Common::ILogContext& log) override;
    void Flip();

    // The path of entry `index` of list 0 or 1.
    static std::wstring EntryPath(int list, int index);

private:
    boost::shared_ptr<Persistence::DirectoryNode> roots[2];
    int current = 0;
};
