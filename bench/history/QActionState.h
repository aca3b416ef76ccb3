#pragma once

#include "framework/IActionState.h"

#include <QString>

class QAction;

// A host's action state: the module's texts land on a real QAction.
class QActionState : public Oru::IActionState
{
public:
    explicit QActionState(QAction* action);
    ~QActionState() override;

    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

private:
    QAction* action;
    // The module passes the same path as tool tip and status tip; converted
    // once, the QString is shared between them.
    std::wstring lastToolTip;
    QString lastToolTipText;
};
