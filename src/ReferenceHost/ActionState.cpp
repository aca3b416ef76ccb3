#include "ActionState.h"

#include <boost/make_shared.hpp>

#include <QAction>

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

template <typename Entry>
const Entry* ActionState::Valid(const Found<Entry>& found) const
{
    return found.generation == texts->Generation() ? found.entry : nullptr;
}

template <typename Entry>
const Entry& ActionState::Keep(Found<Entry>& found, const Entry& entry)
{
    found = {&entry, texts->Generation()};
    return entry;
}

// Qt's setters return at once when given the string they hold, and set it
// again when someone else has changed the action in between.
void ActionState::SetText(const std::wstring& text)
{
    if (!action)
        return;
    const auto* shown = Valid(lastText);
    if (!shown || shown->first != text)
        shown = &Keep(lastText, texts->MenuText(text, *action));
    lastQtText = {};
    action->setText(shown->second);
}

// The very string handed in last time is recognised by its data alone: the
// shared texts hold a copy of it, so it cannot have changed since.
void ActionState::SetText(const QString& text)
{
    if (!action)
        return;
    const auto* shown = Valid(lastQtText);
    if (!shown || !shown->IsFor(text))
        shown = &Keep(lastQtText, texts->MenuText(text, *action));
    lastText = {};
    action->setText(shown->shown);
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
const ActionTextCache::TipsEntry& ActionState::TipsFor(const std::wstring& tip)
{
    const auto* tips = Valid(lastTips);
    if (!tips || tips->first != tip)
        tips = &Keep(lastTips, texts->TipsFor(tip));
    return *tips;
}

void ActionState::SetToolTip(const std::wstring& tip)
{
    // Tips keep the full path, however long the menu text is.
    if (action)
        action->setToolTip(TipsFor(tip).second.rich);
}

void ActionState::SetStatusTip(const std::wstring& tip)
{
    // The status bar draws its message as plain text already.
    if (action)
        action->setStatusTip(TipsFor(tip).second.plain);
}

void ActionState::SetToolTip(const QString& tip)
{
    if (!action)
        return;
    const auto* rich = Valid(lastQtTip);
    if (!rich || !rich->IsFor(tip))
        rich = &Keep(lastQtTip, texts->RichToolTipFor(tip));
    action->setToolTip(rich->shown);
}

void ActionState::SetStatusTip(const QString& tip)
{
    if (action)
        action->setStatusTip(tip);
}

} // namespace ReferenceHost
