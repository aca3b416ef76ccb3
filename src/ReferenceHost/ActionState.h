#pragma once

#include "framework/IActionState.h"

#include <QPointer>

#include <QAction>

namespace ReferenceHost {

// One menu action as a plug-in updates it. The text is a menu text, with
// its mnemonic markers; tips are plain text and are shown literally even
// when they look like markup.
class ActionState : public Oru::IActionState
{
public:
    explicit ActionState(QAction* action);
    ~ActionState() override;

    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

    // Rich text that QToolTip shows as exactly `plain`.
    static QString PlainToolTip(const QString& plain);

private:
    QPointer<QAction> action;
};

} // namespace ReferenceHost
