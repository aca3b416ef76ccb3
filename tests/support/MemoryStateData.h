#pragma once

#include "framework/IStateData.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// Keyed state held in memory. Reading a key that holds no value of the asked
// kind throws Common::Exception, as a host's state file would. Any operation
// can be made to fail: FailOn("GetStringList", raise) calls `raise` ahead
// of the work on every call until cleared; when it throws, the work is
// skipped.
class MemoryStateData : public Oru::IStateData
{
public:
    MemoryStateData();
    ~MemoryStateData() override;

    std::vector<std::wstring> GetKeys() const override;
    std::uint32_t GetInteger(const std::wstring& key) const override;
    void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) override;
    std::vector<std::wstring> GetStringList(const std::wstring& key) const override;
    void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                       bool flag) override;

    void FailOn(const std::string& operation, std::function<void()> raise);
    bool HasKey(const std::wstring& key) const;

    std::map<std::wstring, std::uint32_t> integers;
    std::map<std::wstring, std::vector<std::wstring>> stringLists;
    // Operation names in call order, e.g. "GetKeys", "SetInteger".
    mutable std::vector<std::string> calls;

private:
    void Enter(const std::string& operation) const;

    std::map<std::string, std::function<void()>> faults;
};

} // namespace TestSupport
