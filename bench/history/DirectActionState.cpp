/*
 * The wide setters convert their text and call the QString overloads, which pass it to the action.
 * No text is cached or compared, so each call converts anew.
 */
#include "DirectActionState.h"

#include <QAction>

DirectActionState::DirectActionState(QAction* action) : action(action) {}

DirectActionState::~DirectActionState() = default;

void DirectActionState::SetText(const std::wstring& text)
{
    // The QString argument selects the other overload, so this does not call itself.
    SetText(QString::fromStdWString(text));
}

bool DirectActionState::IsVisible() const
{
    // QPointer turns null once the action is deleted; the state then reports hidden and its
    // setters do nothing.
    return action && action->isVisible();
}

void DirectActionState::SetVisible(bool visible)
{
    if (action)
        action->setVisible(visible);
}

void DirectActionState::SetToolTip(const std::wstring& tip)
{
    SetToolTip(QString::fromStdWString(tip));
}

void DirectActionState::SetStatusTip(const std::wstring& tip)
{
    SetStatusTip(QString::fromStdWString(tip));
}

void DirectActionState::SetText(const QString& text)
{
    if (action)
        action->setText(text);
}

void DirectActionState::SetToolTip(const QString& tip)
{
    if (action)
        action->setToolTip(tip);
}

void DirectActionState::SetStatusTip(const QString& tip)
{
    if (action)
        action->setStatusTip(tip);
}
