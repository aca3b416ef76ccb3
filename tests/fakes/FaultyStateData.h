#pragma once

#include "fakes/FaultPoints.h"
#include "host/Application/MemoryStateData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TestFakes {

// The plain in-memory state in `stored`, handed over as a failing or careless
// host would:
// - FailOn("GetStringList", raise) calls `raise` ahead of the work on every
//   call until cleared; when it throws, the work is skipped;
// - FailOnAbsent(raise) calls `raise` when a key that `stored` does not hold
//   is read;
// - `listedKeys`, once set, is what GetKeys answers: a key list that need not
//   match the values held.
// `calls` keeps the operation names in call order ("GetKeys", "SetInteger"),
// `kept` each set key's flag (whether the host is to keep it across runs);
// a test fills and reads `stored` directly, without a call being logged.
class FaultyStateData : public Oru::IStateData
{
public:
    FaultyStateData();
    ~FaultyStateData() override;

    std::vector<std::wstring> GetKeys() const override;
    std::uint32_t GetInteger(const std::wstring& key) const override;
    void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) override;
    std::vector<std::wstring> GetStringList(const std::wstring& key) const override;
    void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                       bool flag) override;

    void FailOn(const std::string& operation, std::function<void()> raise);
    void FailOnAbsent(std::function<void(const std::wstring& key)> raise);
    // Whether `stored` holds the key.
    bool HasKey(const std::wstring& key) const;

    HostServices::MemoryStateData stored;
    std::optional<std::vector<std::wstring>> listedKeys;
    mutable std::vector<std::string> calls;
    std::map<std::wstring, bool> kept;

private:
    void Enter(const std::string& operation) const;
    void Read(const std::wstring& key) const;

    FaultPoints faults;
    std::function<void(const std::wstring&)> absent;
};

} // namespace TestFakes
