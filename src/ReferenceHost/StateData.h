#pragma once

#include "framework/IStateData.h"

#include <map>
#include <variant>

namespace ReferenceHost {

// The host's application state in memory: plug-ins write numbers and lists
// of strings under their own keys; StateFile keeps it on disk.
class StateData : public Oru::IStateData
{
public:
    using Value = std::variant<std::uint32_t, std::vector<std::wstring>>;

    ~StateData() override;

    std::vector<std::wstring> GetKeys() const override;
    // Throws Common::Exception when the key holds no number.
    std::uint32_t GetInteger(const std::wstring& key) const override;
    void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) override;
    // An absent key reads as an empty list; a key holding a number throws
    // Common::Exception.
    std::vector<std::wstring> GetStringList(const std::wstring& key) const override;
    void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                       bool flag) override;

    const std::map<std::wstring, Value>& GetValues() const;
    void SetValues(std::map<std::wstring, Value> newValues);

private:
    std::map<std::wstring, Value> values;
};

} // namespace ReferenceHost
