#pragma once

#include "framework/IStateData.h"
#include "host/Application/HostServicesExport.h"

#include <map>

namespace HostServices {

// Keyed state held in memory, for handing a few values to a plug-in's
// RestoreState. A key that was never set reads as 0 or an empty list.
class HOST_SERVICES_EXPORT MemoryStateData : public Oru::IStateData
{
public:
    ~MemoryStateData() override;

    std::vector<std::wstring> GetKeys() const override;
    std::uint32_t GetInteger(const std::wstring& key) const override;
    void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) override;
    std::vector<std::wstring> GetStringList(const std::wstring& key) const override;
    void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                       bool flag) override;

private:
    std::map<std::wstring, std::uint32_t> integers;
    std::map<std::wstring, std::vector<std::wstring>> lists;
};

} // namespace HostServices
