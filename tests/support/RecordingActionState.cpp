#include "support/RecordingActionState.h"

namespace TestSupport {

RecordingActionState::RecordingActionState() = default;
RecordingActionState::~RecordingActionState() = default;

void RecordingActionState::SetText(const std::wstring& value)
{
    text = value;
    calls.push_back(L"SetText(" + value + L")");
}

bool RecordingActionState::IsVisible() const
{
    calls.push_back(L"IsVisible");
    return visible;
}

void RecordingActionState::SetVisible(bool value)
{
    visible = value;
    calls.push_back(value ? L"SetVisible(true)" : L"SetVisible(false)");
}

void RecordingActionState::SetToolTip(const std::wstring& value)
{
    toolTip = value;
    calls.push_back(L"SetToolTip(" + value + L")");
}

void RecordingActionState::SetStatusTip(const std::wstring& value)
{
    statusTip = value;
    calls.push_back(L"SetStatusTip(" + value + L")");
}

} // namespace TestSupport
