#include "ActionState.h"

#include <QAction>

namespace ReferenceHost {

ActionState::ActionState(QAction* action) : action(action) {}

ActionState::~ActionState() = default;

QString ActionState::PlainToolTip(const QString& plain)
{
    // Qt decides per text whether a tool tip is markup; text that is always
    // markup, with the plain text escaped inside it, leaves nothing to guess.
    // (Qt::convertFromPlainText collapses runs of blanks in some versions.)
    return QLatin1String("<p style=\"white-space:pre\">") + plain.toHtmlEscaped() +
           QLatin1String("</p>");
}

void ActionState::SetText(const std::wstring& text)
{
    if (!action)
        return;
    action->setText(QString::fromStdWString(text));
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

void ActionState::SetToolTip(const std::wstring& tip)
{
    if (action)
        action->setToolTip(PlainToolTip(QString::fromStdWString(tip)));
}

void ActionState::SetStatusTip(const std::wstring& tip)
{
    // The status bar draws its message as plain text already.
    if (action)
        action->setStatusTip(QString::fromStdWString(tip));
}

} // namespace ReferenceHost
