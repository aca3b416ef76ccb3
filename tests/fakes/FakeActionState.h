/*
 * Declares an action state that records into public fields and can be preset through them.
 */
#pragma once

#include "framework/IActionState.h"

namespace TestFakes {

// Keeps what was set.
class FakeActionState : public Oru::IActionState
{
public:
    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

    bool visible = false;
    // Tells an untouched action from one that was set to invisible; `visible` is false in both
    // cases.
    bool visibilitySet = false;
    std::wstring text;
    std::wstring toolTip;
    std::wstring statusTip;
};

} // namespace TestFakes
