/*
 * Keeps one map from key to either a number or a list of strings, and has the typed getters check
 * which of the two a key holds. A setter replaces the whole entry, so storing a list under a key
 * that held a number changes its type, and GetInteger then throws for it.
 */
#include "StateData.h"

#include "host/Common/Exception.h"

namespace ReferenceHost {

StateData::~StateData() = default;

std::vector<std::wstring> StateData::GetKeys() const
{
    std::vector<std::wstring> keys;
    keys.reserve(values.size());
    // The map is ordered, so the keys come out sorted.
    for (const auto& entry : values)
        keys.push_back(entry.first);
    return keys;
}

std::uint32_t StateData::GetInteger(const std::wstring& key) const
{
    const auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<std::uint32_t>(found->second))
        throw Common::Exception(L"The application state holds no number under \"" + key + L"\".");
    return std::get<std::uint32_t>(found->second);
}

void StateData::SetInteger(const std::wstring& key, std::uint32_t value, bool /*flag*/)
{
    values[key] = value;
}

std::vector<std::wstring> StateData::GetStringList(const std::wstring& key) const
{
    const auto found = values.find(key);
    if (found == values.end())
        return {};
    if (!std::holds_alternative<std::vector<std::wstring>>(found->second))
        throw Common::Exception(L"The application state holds no list under \"" + key + L"\".");
    return std::get<std::vector<std::wstring>>(found->second);
}

void StateData::SetStringList(const std::wstring& key, const std::vector<std::wstring>& list,
                              bool /*flag*/)
{
    values[key] = list;
}

const std::map<std::wstring, StateData::Value>& StateData::GetValues() const
{
    return values;
}

// Replaces the whole state; entries absent from `newValues` are gone afterwards.
void StateData::SetValues(std::map<std::wstring, Value> newValues)
{
    values = std::move(newValues);
}

} // namespace ReferenceHost
