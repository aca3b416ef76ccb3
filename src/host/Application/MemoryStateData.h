#pragma once

#include "framework/IStateData.h"
#include "host/Application/HostServicesExport.h"

#include <map>

namespace HostServices {

// Keyed application state held in memory. A key that was never set reads as
// 0 or as an empty list; GetKeys() is the only test of whether a key is
// present. A key holds one value: setting it as the other kind replaces it.
class HOST_SERVICES_EXPORT MemoryStateData : public Oru::IStateData
{
public:
    MemoryStateData();
    ~MemoryStateData() override;

    // In the order the keys were first set.
    std::vector<std::wstring> GetKeys() const override;
    std::uint32_t GetInteger(const std::wstring& key) const override;
    void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) override;
    std::vector<std::wstring> GetStringList(const std::wstring& key) const override;
    void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                       bool flag) override;

    // Every value by its kind, for writing the state out.
    const std::map<std::wstring, std::uint32_t>& GetIntegers() const;
    const std::map<std::wstring, std::vector<std::wstring>>& GetStringLists() const;

private:
    void Remember(const std::wstring& key);

    std::vector<std::wstring> keys;
    std::map<std::wstring, std::uint32_t> integers;
    std::map<std::wstring, std::vector<std::wstring>> lists;
};

} // namespace HostServices
