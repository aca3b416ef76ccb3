/*
 * Holds this session's history changes, each with the time it was made, until Clear or ForgetUntil
 * drops them, and can make them again on a store. Add is the way in and refuses while a Pause is
 * alive. Replay takes a Pause itself and leaves the list as it was, so the same changes can be
 * replayed more than once.
 */
#include "host/Kit/State/HistoryJournal.h"

#include "host/Common/NullLogContext.h"
#include "host/Persistence/HistoryStore.h"

#include <QDateTime>

#include <algorithm>

namespace HostKit {

bool HistoryJournal::Add(const Persistence::HistoryChange& change)
{
    if (paused > 0)
        return false;
    // Whatever came before a clear is gone in every copy of the list.
    if (change.kind == Persistence::HistoryChange::Kind::Cleared)
        changes.clear();
    changes.push_back(Made{change, QDateTime::currentMSecsSinceEpoch()});
    return true;
}

void HistoryJournal::ForgetUntil(qint64 time)
{
    // The bound is inclusive: for a time of 1000, changes made at 900 and 1000 go and one made at
    // 1001 stays. The whole list is tested, since wall-clock times need not rise from entry to
    // entry.
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [time](const Made& made) { return made.time <= time; }),
                  changes.end());
}

qint64 HistoryJournal::LastClearTime() const
{
    // A clear drops what came before it, so only the first can be one.
    const bool cleared = !changes.empty() &&
                         changes.front().change.kind == Persistence::HistoryChange::Kind::Cleared;
    return cleared ? changes.front().time : 0;
}

void HistoryJournal::Replay(Persistence::HistoryStore& store)
{
    using Kind = Persistence::HistoryChange::Kind;
    // A store that reports these calls back to Add would otherwise append to the list while the
    // loop below iterates over it.
    const Pause pause(*this);
    Common::NullLogContext log;
    for (const Made& made : changes) {
        const Persistence::HistoryChange& change = made.change;
        switch (change.kind) {
        case Kind::Recorded:
            store.RecordOpened(change.uri, std::wstring(), false);
            break;
        case Kind::Resolved:
            // The flags the module passes when it restores its entries.
            store.ResolveNode(change.uri, log, 0x70);
            break;
        case Kind::Cleared:
            store.ClearHistory();
            break;
        case Kind::MaxChanged:
            store.SetMaxHistoryItems(change.maxItems);
            break;
        case Kind::Removed:
            store.RemoveEntry(change.uri);
            break;
        }
    }
}

void HistoryJournal::Clear()
{
    changes.clear();
}

bool HistoryJournal::IsEmpty() const
{
    return changes.empty();
}

HistoryJournal::Pause::Pause(HistoryJournal& journal) : journal(journal)
{
    // A count rather than a flag, so that pauses can nest: with two alive, ending one leaves 1 and
    // Add still refuses.
    ++journal.paused;
}

HistoryJournal::Pause::~Pause()
{
    --journal.paused;
}

} // namespace HostKit
