/*
 * Keeps integers and string lists in one map, where isList tells which kind a key holds at
 * present. Both setters obtain their slot from Set and then reset the field of the other kind, so
 * nothing of an earlier value remains. The getters look keys up without adding them. Lists are
 * stored packed and rebuilt as separate strings when they are read.
 */
#include "host/Application/MemoryStateData.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>

namespace HostServices {

// The strings "ab", "" and "cde" become the characters "abcde" with the ends 2, 2 and 5. No
// separator is used, so a string may hold any character, and an empty one just repeats the end
// before it.
void MemoryStateData::PackedList::Assign(const std::vector<std::wstring>& list)
{
    std::size_t size = 0;
    for (const auto& string : list)
        size += string.size();
    characters.clear();
    characters.reserve(size);
    ends.clear();
    for (const auto& string : list) {
        characters += string;
        ends.push_back(characters.size());
    }
}

std::vector<std::wstring> MemoryStateData::PackedList::Unpacked() const
{
    std::vector<std::wstring> list;
    list.reserve(ends.size());
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
        // Each string begins where the one before it ended: ends 2, 2 and 5 give lengths 2, 0 and
        // 3.
        list.emplace_back(characters, begin, end - begin);
        begin = end;
    }
    return list;
}

void MemoryStateData::PackedList::Clear()
{
    characters.clear();
    ends.clear();
}

MemoryStateData::MemoryStateData() = default;
MemoryStateData::~MemoryStateData() = default;

std::vector<std::wstring> MemoryStateData::GetKeys() const
{
    // A state holds a few keys: their order is worked out on the stack.
    boost::container::small_vector<const Values::value_type*, 8> entries;
    for (const auto& entry : values)
        entries.push_back(&entry);
    // The map runs in key order, so the entries are sorted by when they were added. Those numbers
    // differ for each key, so an unstable sort gives one fixed result.
    std::sort(entries.begin(), entries.end(), [](const auto* one, const auto* other) {
        return one->second.added < other->second.added;
    });
    std::vector<std::wstring> keys;
    keys.reserve(entries.size());
    for (const auto* entry : entries)
        keys.push_back(entry->first);
    return keys;
}

std::uint32_t MemoryStateData::GetInteger(const std::wstring& key) const
{
    const auto found = values.find(key);
    return found == values.end() || found->second.isList ? 0u : found->second.integer;
}

void MemoryStateData::SetInteger(const std::wstring& key, std::uint32_t value, bool)
{
    Value& slot = Set(key);
    slot.isList = false;
    slot.list.Clear();
    slot.integer = value;
}

std::vector<std::wstring> MemoryStateData::GetStringList(const std::wstring& key) const
{
    const auto found = values.find(key);
    return found == values.end() || !found->second.isList ? std::vector<std::wstring>()
                                                          : found->second.list.Unpacked();
}

void MemoryStateData::SetStringList(const std::wstring& key, const std::vector<std::wstring>& list,
                                    bool)
{
    Value& slot = Set(key);
    slot.isList = true;
    slot.integer = 0;
    slot.list.Assign(list);
}

std::map<std::wstring, std::uint32_t> MemoryStateData::GetIntegers() const
{
    std::map<std::wstring, std::uint32_t> integers;
    for (const auto& entry : values) {
        if (!entry.second.isList)
            integers.emplace_hint(integers.end(), entry.first, entry.second.integer);
    }
    return integers;
}

std::map<std::wstring, std::vector<std::wstring>> MemoryStateData::GetStringLists() const
{
    std::map<std::wstring, std::vector<std::wstring>> lists;
    for (const auto& entry : values) {
        if (entry.second.isList)
            lists.emplace_hint(lists.end(), entry.first, entry.second.list.Unpacked());
    }
    return lists;
}

MemoryStateData::Value& MemoryStateData::Set(const std::wstring& key)
{
    // An existing entry is left alone, so a key that is set again keeps its place in GetKeys.
    const auto [entry, added] = values.try_emplace(key);
    if (added)
        entry->second.added = keysAdded++;
    // Map nodes do not move, so the reference stays valid when other keys are added.
    return entry->second;
}

} // namespace HostServices
