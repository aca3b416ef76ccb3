/*
 * Stores what an action is given in public fields, so a test can compare the values after the
 * call.
 */
#include "fakes/FakeActionState.h"

namespace TestFakes {

void FakeActionState::SetText(const std::wstring& newText)
{
    text = newText;
}

bool FakeActionState::IsVisible() const
{
    return visible;
}

void FakeActionState::SetVisible(bool newVisible)
{
    visible = newVisible;
    // Set even when the value is unchanged, so hiding an already hidden action still counts as a
    // call.
    visibilitySet = true;
}

void FakeActionState::SetToolTip(const std::wstring& tip)
{
    toolTip = tip;
}

void FakeActionState::SetStatusTip(const std::wstring& tip)
{
    statusTip = tip;
}

} // namespace TestFakes
