#include "ActionState.h"

#include <boost/make_shared.hpp>

#include <QAction>

#include <algorithm>
#include <cstdint>

namespace ReferenceHost {

namespace {

// QString::fromStdWString runs Qt's general UTF-32 decoder, which alone costs
// more than the Qt calls it feeds (bench_history: BM_RefreshTextsChanged).
// Code points of the Basic Multilingual Plane are their own UTF-16 units.
QString ToQString(const std::wstring& text)
{
    std::uint32_t outsideBmp = 0;
    for (const wchar_t c : text) {
        const auto unit = static_cast<std::uint32_t>(static_cast<char32_t>(c));
        outsideBmp |= static_cast<std::uint32_t>(unit - 0xD800u < 0x800u) | (unit > 0xFFFFu);
    }
    if (outsideBmp)
        return QString::fromStdWString(text);
    QString result(static_cast<int>(text.size()), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), reinterpret_cast<char16_t*>(result.data()),
                   [](wchar_t c) { return static_cast<char16_t>(c); });
    return result;
}

} // namespace

ActionState::ActionState(QAction* action, boost::shared_ptr<ActionTextCache> texts)
    : action(action), texts(texts ? std::move(texts) : boost::make_shared<ActionTextCache>())
{
}

ActionState::~ActionState() = default;

QString ActionState::PlainToolTip(const QString& plain)
{
    return ActionTextCache().ToolTip(plain);
}

void ActionState::SetText(const std::wstring& text)
{
    if (!action)
        return;
    // Someone else may have changed the action since; then it is set again.
    if (text == lastText && !lastShownText.isNull() && action->text() == lastShownText)
        return;
    lastShownText = texts->MenuText(ToQString(text), action->font());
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

const QString& ActionState::TipText(const std::wstring& tip)
{
    if (tip != lastTip || lastTipText.isNull()) {
        lastTipText = ToQString(tip);
        lastTip = tip;
    }
    return lastTipText;
}

void ActionState::SetToolTip(const std::wstring& tip)
{
    // Tips keep the full path, however long the menu text is.
    if (action)
        action->setToolTip(texts->ToolTip(TipText(tip)));
}

void ActionState::SetStatusTip(const std::wstring& tip)
{
    // The status bar draws its message as plain text already.
    if (action)
        action->setStatusTip(TipText(tip));
}

} // namespace ReferenceHost
