#include "host/Application/MemoryStateData.h"

namespace HostServices {

MemoryStateData::~MemoryStateData() = default;

std::vector<std::wstring> MemoryStateData::GetKeys() const
{
    std::vector<std::wstring> keys;
    for (const auto& entry : integers)
        keys.push_back(entry.first);
    for (const auto& entry : lists) {
        if (integers.count(entry.first) == 0)
            keys.push_back(entry.first);
    }
    return keys;
}

std::uint32_t MemoryStateData::GetInteger(const std::wstring& key) const
{
    const auto found = integers.find(key);
    return found == integers.end() ? 0u : found->second;
}

void MemoryStateData::SetInteger(const std::wstring& key, std::uint32_t value, bool)
{
    integers[key] = value;
}

std::vector<std::wstring> MemoryStateData::GetStringList(const std::wstring& key) const
{
    const auto found = lists.find(key);
    return found == lists.end() ? std::vector<std::wstring>() : found->second;
}

void MemoryStateData::SetStringList(const std::wstring& key,
                                    const std::vector<std::wstring>& values, bool)
{
    lists[key] = values;
}

const std::map<std::wstring, std::uint32_t>& MemoryStateData::GetIntegers() const
{
    return integers;
}

const std::map<std::wstring, std::vector<std::wstring>>& MemoryStateData::GetStringLists() const
{
    return lists;
}

} // namespace HostServices
