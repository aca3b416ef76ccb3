#include "host/Application/MemoryStateData.h"

#include <algorithm>

namespace HostServices {

MemoryStateData::MemoryStateData() = default;
MemoryStateData::~MemoryStateData() = default;

std::vector<std::wstring> MemoryStateData::GetKeys() const
{
    return keys;
}

std::uint32_t MemoryStateData::GetInteger(const std::wstring& key) const
{
    const auto found = integers.find(key);
    return found == integers.end() ? 0u : found->second;
}

void MemoryStateData::SetInteger(const std::wstring& key, std::uint32_t value, bool)
{
    Remember(key);
    lists.erase(key);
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
    Remember(key);
    integers.erase(key);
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

void MemoryStateData::Remember(const std::wstring& key)
{
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
}

} // namespace HostServices
