#pragma once

#include "framework/IStateData.h"

#include <map>

namespace RecentorFuzz {

// Keyed state as a host might hand it over: the key list need not match the
// values held, and a missing value is answered as chosen by `missing`.
class FakeStateData : public Oru::IStateData
{
public:
    enum class Missing
    {
        ReturnEmpty,
        ThrowException,
        ThrowOruException,
    };

    std::vector<std::wstring> GetKeys() const override;
    std::uint32_t GetInteger(const std::wstring& key) const override;
    void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) override;
    std::vector<std::wstring> GetStringList(const std::wstring& key) const override;
    void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                       bool flag) override;

    std::vector<std::wstring> keys;
    std::map<std::wstring, std::uint32_t> integers;
    std::map<std::wstring, std::vector<std::wstring>> lists;
    Missing missing = Missing::ReturnEmpty;

private:
    void AddKey(const std::wstring& key);
    void ReportMissing(const std::wstring& key) const;
};

} // namespace RecentorFuzz
