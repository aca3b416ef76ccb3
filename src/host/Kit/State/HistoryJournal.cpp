#include "host/Kit/State/HistoryJournal.h"

#include "host/Common/NullLogContext.h"
#include "host/Persistence/HistoryStore.h"

namespace HostKit {

bool HistoryJournal::Add(const Persistence::HistoryChange& change)
{
    if (paused > 0)
        return false;
    // Whatever came before a clear is gone in every copy of the list.
    if (change.kind == Persistence::HistoryChange::Kind::Cleared)
        changes.clear();
    changes.push_back(change);
    return true;
}

void HistoryJournal::Replay(Persistence::HistoryStore& store)
{
    using Kind = Persistence::HistoryChange::Kind;
    const Pause pause(*this);
    Common::NullLogContext log;
    for (const auto& change : changes) {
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
    ++journal.paused;
}

HistoryJournal::Pause::~Pause()
{
    --journal.paused;
}

} // namespace HostKit
