#pragma once

#include <functional>
#include <map>
#include <string>

namespace TestFakes {

// The operations of a fake that are made to fail: after FailOn("SetText",
// raise), Enter("SetText") calls `raise` on every call until the fault is
// cleared with an empty function.
class FaultPoints
{
public:
    void FailOn(const std::string& operation, std::function<void()> raise);
    void Enter(const std::string& operation) const;

private:
    std::map<std::string, std::function<void()>> faults;
};

} // namespace TestFakes
