#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Persistence/HistoryChange.h"

#include <vector>

namespace Persistence {
class HistoryStore;
}

namespace HostKit {

// This instance's own changes to the history since the state was last
// written, in order: what a save makes again on the list another instance
// may have written meanwhile. Changes the host makes itself while it loads
// or replays are not its user's and are not kept.
class HOST_KIT_EXPORT HistoryJournal
{
public:
    // True when the change was kept.
    bool Add(const Persistence::HistoryChange& change);
    // Makes the kept changes again on `store`, in order, and keeps them.
    void Replay(Persistence::HistoryStore& store);
    void Clear();
    bool IsEmpty() const;

    // While one of these lives, changes are not kept.
    class Pause
    {
    public:
        explicit Pause(HistoryJournal& journal);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        HistoryJournal& journal;
    };

private:
    std::vector<Persistence::HistoryChange> changes;
    int paused = 0;
};

} // namespace HostKit
