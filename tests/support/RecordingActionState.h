#pragma once

#include "framework/IActionState.h"

#include <string>
#include <vector>

namespace TestSupport {

// An action state that keeps what was set and the calls in their order, as
// readable lines: "SetVisible(true)", "IsVisible", "SetText(&1 a.txt)".
class RecordingActionState : public Oru::IActionState
{
public:
    RecordingActionState();
    ~RecordingActionState() override;

    void SetText(const std::wstring& value) override;
    bool IsVisible() const override;
    void SetVisible(bool value) override;
    void SetToolTip(const std::wstring& value) override;
    void SetStatusTip(const std::wstring& value) override;

    std::wstring text;
    std::wstring toolTip;
    std::wstring statusTip;
    bool visible = false;
    // Every call, IsVisible included; `mutable` because IsVisible is const.
    mutable std::vector<std::wstring> calls;
};

} // namespace TestSupport
