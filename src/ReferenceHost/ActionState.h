#pragma once

#include "ActionTextCache.h"

#include "framework/IActionState.h"

#include <boost/shared_ptr.hpp>

#include <QPointer>
#include <QString>

#include <QAction>

#include <string>

namespace ReferenceHost {

// One menu action as a plug-in updates it. The text is a menu text, with
// its mnemonic markers, elided when too wide; tips are plain text and are
// shown literally even when they look like markup. Kept for the action's
// life, it remembers the texts it set, so an unchanged refresh converts
// nothing.
class ActionState : public Oru::IActionState
{
public:
    // Actions of one menu share `texts`; without one the state keeps its own.
    explicit ActionState(QAction* action, boost::shared_ptr<ActionTextCache> texts = {});
    ~ActionState() override;

    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

    // Rich text that QToolTip shows as exactly `plain`.
    static QString PlainToolTip(const QString& plain);

private:
    const ActionTextCache::Tips& TipsFor(const std::wstring& tip);

    QPointer<QAction> action;
    boost::shared_ptr<ActionTextCache> texts;
    std::wstring lastText;
    QString lastShownText;
    std::wstring lastTip;
    ActionTextCache::Tips lastTips;
};

} // namespace ReferenceHost
