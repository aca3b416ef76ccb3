#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Persistence/HistoryChange.h"

#include <QtGlobal>

#include <vector>

namespace Persistence {
class HistoryStore;
}

namespace HostKit {

// This instance's own changes to the history since the state was last
// written, in order: what a save makes again on the list another instance
// may have written meanwhile. Changes the host makes itself while it loads
// or replays are not its user's and are not kept. Each change is kept with
// when it was made (milliseconds since the epoch), so that a clear made
// elsewhere later wins over it.
class HOST_KIT_EXPORT HistoryJournal
{
public:
    // True when the change was kept.
    bool Add(const Persistence::HistoryChange& change);
    // Drops the changes made up to `time`: another instance cleared the
    // history then, and what came before is gone in every copy of it.
    void ForgetUntil(qint64 time);
    // When the last clear kept here was made; 0 without one.
    qint64 LastClearTime() const;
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
    struct Made
    {
        Persistence::HistoryChange change;
        qint64 time;
    };

    std::vector<Made> changes;
    int paused = 0;
};

} // namespace HostKit
