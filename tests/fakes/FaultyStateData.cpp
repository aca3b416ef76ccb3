/*
 * Wraps an in-memory state so that a test can make its operations fail. Each interface call first
 * goes through `Enter`, which logs it and runs its fault; the value reads then pass `Read`, which
 * handles absent keys, and only after that is `stored` touched.
 */
#include "fakes/FaultyStateData.h"

#include <algorithm>

namespace TestFakes {

FaultyStateData::FaultyStateData() = default;
FaultyStateData::~FaultyStateData() = default;

std::vector<std::wstring> FaultyStateData::GetKeys() const
{
    Enter("GetKeys");
    return listedKeys ? *listedKeys : stored.GetKeys();
}

std::uint32_t FaultyStateData::GetInteger(const std::wstring& key) const
{
    Enter("GetInteger");
    Read(key);
    return stored.GetInteger(key);
}

void FaultyStateData::SetInteger(const std::wstring& key, std::uint32_t value, bool flag)
{
    // Comes before both writes, so a fault that throws leaves `kept` and `stored` unchanged.
    Enter("SetInteger");
    kept[key] = flag;
    stored.SetInteger(key, value, flag);
}

std::vector<std::wstring> FaultyStateData::GetStringList(const std::wstring& key) const
{
    Enter("GetStringList");
    Read(key);
    return stored.GetStringList(key);
}

void FaultyStateData::SetStringList(const std::wstring& key,
                                    const std::vector<std::wstring>& values, bool flag)
{
    Enter("SetStringList");
    kept[key] = flag;
    stored.SetStringList(key, values, flag);
}

void FaultyStateData::FailOn(const std::string& operation, std::function<void()> raise)
{
    faults.FailOn(operation, std::move(raise));
}

void FaultyStateData::FailOnAbsent(std::function<void(const std::wstring& key)> raise)
{
    absent = std::move(raise);
}

bool FaultyStateData::HasKey(const std::wstring& key) const
{
    const std::vector<std::wstring> keys = stored.GetKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void FaultyStateData::Enter(const std::string& operation) const
{
    // Logged ahead of the fault, so a call that throws still shows up in `calls`.
    calls.push_back(operation);
    faults.Enter(operation);
}

void FaultyStateData::Read(const std::wstring& key) const
{
    // Checks `stored`, not `listedKeys`: with "A" listed but not stored, GetKeys names "A" and
    // reading it calls `absent`. If that returns without throwing, the read goes on to `stored`.
    if (absent && !HasKey(key))
        absent(key);
}

} // namespace TestFakes
