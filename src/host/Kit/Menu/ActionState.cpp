#include "host/Kit/Menu/ActionState.h"

#include <boost/make_shared.hpp>

#include <QAction>

namespace HostKit {

ActionState::ActionState(QAction* action, boost::shared_ptr<ActionTextCache> texts)
    : action(action), texts(texts ? std::move(texts) : boost::make_shared<ActionTextCache>())
{
}

ActionState::~ActionState() = default;

QString ActionState::PlainToolTip(const QString& plain)
{
    return ActionTextCache::RichToolTip(plain);
}

template <typename Entry, typename Matches>
const Entry* ActionState::Recalled(Recent<Entry>& recent, Matches matches) const
{
    for (auto& found : recent) {
        if (found.entry && found.generation == texts->Generation() && matches(*found.entry)) {
            std::swap(found, recent.front());
            return recent.front().entry;
        }
    }
    return nullptr;
}

template <typename Entry>
const Entry& ActionState::Keep(Recent<Entry>& recent, const Entry& entry) const
{
    recent.back() = recent.front();
    recent.front() = {&entry, texts->Generation()};
    return entry;
}

// Qt's setters return at once when given the string they hold, and set it
// again when someone else has changed the action in between.
void ActionState::SetText(const std::wstring& text)
{
    if (!action)
        return;
    const auto* shown =
        Recalled(recentTexts, [&](const auto& entry) { return entry.first == text; });
    if (!shown)
        shown = &Keep(recentTexts, texts->MenuText(text, *action));
    action->setText(shown->second);
}

// A string handed in before is recognised by its data alone: the state
// holds a copy of it, so it cannot have changed since.
void ActionState::SetText(const QString& text)
{
    if (!action)
        return;
    auto& [last, before] = recentQtTexts;
    if (!last.IsFor(text)) {
        if (before.IsFor(text)) {
            std::swap(last, before);
        } else {
            before = std::move(last);
            last = {text, texts->MenuText(text, *action)};
        }
    }
    action->setText(last.Shown());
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
    const auto* tips = Recalled(recentTips, [&](const auto& entry) { return entry.first == tip; });
    return tips ? *tips : Keep(recentTips, texts->TipsFor(tip));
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
    const auto* rich = Recalled(recentQtTips, [&](const auto& entry) { return entry.IsFor(tip); });
    if (!rich)
        rich = &Keep(recentQtTips, texts->RichToolTipFor(tip));
    action->setToolTip(rich->shown);
}

void ActionState::SetStatusTip(const QString& tip)
{
    if (action)
        action->setStatusTip(tip);
}

} // namespace HostKit
