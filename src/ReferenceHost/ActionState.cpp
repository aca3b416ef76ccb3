#include "ActionState.h"

#include <boost/make_shared.hpp>

#include <QAction>
#include <QFont>

namespace ReferenceHost {

ActionState::ActionState(QAction* action, boost::shared_ptr<ActionTextCache> texts)
    : action(action), texts(texts ? std::move(texts) : boost::make_shared<ActionTextCache>())
{
}

ActionState::~ActionState() = default;

QString ActionState::PlainToolTip(const QString& plain)
{
    return ActionTextCache::RichToolTip(plain);
}

void ActionState::SetText(const std::wstring& text)
{
    if (!action)
        return;
    // Unchanged while the action still holds the very string set last time;
    // someone else may have set another since.
    if (text == lastText && action->text().constData() == lastShownText.constData())
        return;
    lastShownText = texts->MenuText(text, action->font());
    lastText = text;
    action->setText(lastShownText);
}

bool ActionState::IsVisible() const
{
    return action && action->isVisible();
}

void ActionState::SetVisible(bool visible)
{
    if (action)
        action->setVisible(visible);
}

// Both tips show one path: it is looked up once for the two.
const ActionTextCache::Tips& ActionState::TipsFor(const std::wstring& tip)
{
    if (tip != lastTip || lastTips.plain.isNull()) {
        lastTips = texts->TipsFor(tip);
        lastTip = tip;
    }
    return lastTips;
}

void ActionState::SetToolTip(const std::wstring& tip)
{
    // Tips keep the full path, however long the menu text is.
    if (action)
        action->setToolTip(TipsFor(tip).rich);
}

void ActionState::SetStatusTip(const std::wstring& tip)
{
    // The status bar draws its message as plain text already.
    if (action)
        action->setStatusTip(TipsFor(tip).plain);
}

} // namespace ReferenceHost
