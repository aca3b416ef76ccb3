/*
 * Keeps integers and string lists in two separate maps and passes each interface operation through
 * Enter first, which logs the call and runs any fault set for it. A failed operation therefore
 * still shows in `calls`, yet leaves the maps as they were.
 */
#include "support/MemoryStateData.h"

#include "host/Common/Exception.h"

namespace TestSupport {

MemoryStateData::MemoryStateData() = default;
MemoryStateData::~MemoryStateData() = default;

std::vector<std::wstring> MemoryStateData::GetKeys() const
{
    Enter("GetKeys");
    std::vector<std::wstring> keys;
    // Integer keys come first, then list keys, each group in the sorted order of its map. A key
    // stored as both kinds is listed twice.
    for (const auto& entry : integers)
        keys.push_back(entry.first);
    for (const auto& entry : stringLists)
        keys.push_back(entry.first);
    return keys;
}

std::uint32_t MemoryStateData::GetInteger(const std::wstring& key) const
{
    Enter("GetInteger");
    const auto found = integers.find(key);
    if (found == integers.end())
        throw Common::Exception(L"No integer is stored under \"" + key + L"\".");
    return found->second;
}

void MemoryStateData::SetInteger(const std::wstring& key, std::uint32_t value, bool)
{
    Enter("SetInteger");
    integers[key] = value;
}

std::vector<std::wstring> MemoryStateData::GetStringList(const std::wstring& key) const
{
    Enter("GetStringList");
    const auto found = stringLists.find(key);
    if (found == stringLists.end())
        throw Common::Exception(L"No string list is stored under \"" + key + L"\".");
    return found->second;
}

void MemoryStateData::SetStringList(const std::wstring& key,
                                    const std::vector<std::wstring>& values, bool)
{
    Enter("SetStringList");
    stringLists[key] = values;
}

void MemoryStateData::FailOn(const std::string& operation, std::function<void()> raise)
{
    // An empty function clears the fault; clearing one that was never set does nothing.
    if (raise)
        faults[operation] = std::move(raise);
    else
        faults.erase(operation);
}

bool MemoryStateData::HasKey(const std::wstring& key) const
{
    // Looks at both maps without Enter, so a test can ask without adding to the log or setting off
    // a fault.
    return integers.count(key) != 0 || stringLists.count(key) != 0;
}

void MemoryStateData::Enter(const std::string& operation) const
{
    calls.push_back(operation);
    const auto fault = faults.find(operation);
    if (fault != faults.end())
        fault->second();
}

} // namespace TestSupport
