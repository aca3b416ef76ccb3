#pragma once

#include "framework/IQtActionState.h"

#include <QPointer>

class QAction;

// An action state that hands every text straight to the action's setters,
// tips as given: the least a host's adapter can do.
class DirectActionState : public Oru::IQtActionState
{
public:
    explicit DirectActionState(QAction* action);
    ~DirectActionState() override;

    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

    void SetText(const QString& text) override;
    void SetToolTip(const QString& tip) override;
    void SetStatusTip(const QString& tip) override;

private:
    QPointer<QAction> action;
};
