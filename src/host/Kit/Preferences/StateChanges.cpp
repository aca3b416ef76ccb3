/*
 * Records the net effect of a series of edits and computes a state with that effect reversed. Add
 * compares the states around each edit and merges the difference into two maps, changed numbers
 * and dropped list entries. Undo reads those maps without clearing them and applies them to
 * whatever the state is now.
 */
#include "host/Kit/Preferences/StateChanges.h"

#include "host/Application/MemoryStateData.h"

#include <algorithm>

namespace HostKit {

namespace {

bool Holds(const std::vector<std::wstring>& list, const std::wstring& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

} // namespace

// Only keys present in both states count. For a number going 10 to 20 and then 20 to 30, emplace
// keeps the first record and only its after value moves on, leaving 10 and 30.
void StateChanges::Add(const HostServices::MemoryStateData& before,
                       const HostServices::MemoryStateData& after)
{
    const auto numbersBefore = before.GetIntegers();
    for (const auto& [key, value] : after.GetIntegers()) {
        const auto earlier = numbersBefore.find(key);
        if (earlier == numbersBefore.end() || earlier->second == value)
            continue;
        // The first value before the dialog's changes is the one to return to.
        numbers.emplace(key, Number{earlier->second, value}).first->second.after = value;
    }
    const auto listsAfter = after.GetStringLists();
    for (const auto& [key, entries] : before.GetStringLists()) {
        const auto later = listsAfter.find(key);
        if (later == listsAfter.end())
            continue;
        for (const std::wstring& entry : entries) {
            if (!Holds(later->second, entry) && !Holds(dropped[key], entry))
                dropped[key].push_back(entry);
        }
    }
}

// The two arguments must be different objects, because the lists of current are read after undone
// has been reset. The integers are written to undone even when the result is false.
bool StateChanges::Undo(const HostServices::MemoryStateData& current,
                        HostServices::MemoryStateData& undone) const
{
    bool changed = false;
    auto integers = current.GetIntegers();
    for (const auto& [key, number] : numbers) {
        const auto now = integers.find(key);
        // With 10 and 30 noted, a current 30 goes back to 10 but a 40 stays. Edits that ended
        // where they began have nothing to reverse.
        if (now != integers.end() && now->second == number.after && number.before != number.after) {
            now->second = number.before;
            changed = true;
        }
    }
    undone = HostServices::MemoryStateData();
    for (const auto& [key, value] : integers)
        undone.SetInteger(key, value, true);
    // Only a list that gets entries back is handed over: a list given back
    // as it is would be cleared and entered again for nothing.
    const auto lists = current.GetStringLists();
    for (const auto& [key, entries] : dropped) {
        const auto now = lists.find(key);
        if (now == lists.end())
            continue;
        std::vector<std::wstring> list = now->second;
        for (const std::wstring& entry : entries) {
            // Entries already back in the list are not doubled: with a and b dropped, a current
            // list of b, c becomes b, c, a.
            if (!Holds(list, entry))
                list.push_back(entry);
        }
        if (list.size() == now->second.size())
            continue;
        undone.SetStringList(key, list, true);
        changed = true;
    }
    return changed;
}

} // namespace HostKit
