#pragma once

#include "framework/IActionState.h"

// An action state that shows nothing: what a refresh costs without Qt.
class NullActionState : public Oru::IActionState
{
public:
    NullActionState();
    ~NullActionState() override;

    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

private:
    bool visible = false;
};
