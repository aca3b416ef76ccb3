#include "support/RecordingActionState.h"

namespace TestSupport {

RecordingActionState::RecordingActionState() = default;
RecordingActionState::~RecordingActionState() = default;

void RecordingActionState::SetText(const std::wstring& value)
{
    Enter("SetText", L"SetText(" + value + L")");
    text = value;
}

bool RecordingActionState::IsVisible() const
{
    Enter("IsVisible", L"IsVisible");
    return visible;
}

void RecordingActionState::SetVisible(bool value)
{
    Enter("SetVisible", value ? L"SetVisible(true)" : L"SetVisible(false)");
    visible = value;
}

void RecordingActionState::SetToolTip(const std::wstring& value)
{
    Enter("SetToolTip", L"SetToolTip(" + value + L")");
    toolTip = value;
}

void RecordingActionState::SetStatusTip(const std::wstring& value)
{
    Enter("SetStatusTip", L"SetStatusTip(" + value + L")");
    statusTip = value;
}

void RecordingActionState::FailOn(const std::string& operation, std::function<void()> raise)
{
    if (raise)
        faults[operation] = std::move(raise);
    else
        faults.erase(operation);
}

void RecordingActionState::Enter(const std::string& operation, std::wstring call) const
{
    calls.push_back(std::move(call));
    const auto fault = faults.find(operation);
    if (fault != faults.end())
        fault->second();
}

} // namespace TestSupport
