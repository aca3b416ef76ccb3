#pragma once

#include "fakes/FakeActionState.h"
#include "fakes/FaultPoints.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// The plain action state, keeping the calls in their order as readable
// lines: "SetVisible(true)", "IsVisible", "SetText(&1 a.txt)".
// FailOn("SetText", raise) makes an operation call `raise` once it has been
// logged; when it throws, the operation takes no effect.
class RecordingActionState : public TestFakes::FakeActionState
{
public:
    RecordingActionState();
    ~RecordingActionState() override;

    void SetText(const std::wstring& value) override;
    bool IsVisible() const override;
    void SetVisible(bool value) override;
    void SetToolTip(const std::wstring& value) override;
    void SetStatusTip(const std::wstring& value) override;

    void FailOn(const std::string& operation, std::function<void()> raise);

    // Every call, IsVisible included; `mutable` because IsVisible is const.
    mutable std::vector<std::wstring> calls;

private:
    void Enter(const std::string& operation, std::wstring call) const;

    TestFakes::FaultPoints faults;
};

} // namespace TestSupport
