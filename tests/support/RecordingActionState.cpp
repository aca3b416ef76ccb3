/*
 * Logs each call as a line of text, gives a set fault the chance to throw, and only then hands the
 * call to FakeActionState. A call that throws is thus in the log, while the underlying state stays
 * unchanged.
 */
#include "support/RecordingActionState.h"

namespace TestSupport {

RecordingActionState::RecordingActionState() = default;
RecordingActionState::~RecordingActionState() = default;

void RecordingActionState::SetText(const std::wstring& value)
{
    Enter("SetText", L"SetText(" + value + L")");
    FakeActionState::SetText(value);
}

bool RecordingActionState::IsVisible() const
{
    Enter("IsVisible", L"IsVisible");
    return FakeActionState::IsVisible();
}

void RecordingActionState::SetVisible(bool value)
{
    // The fault goes by the bare name while the log line carries the value, so
    // FailOn("SetVisible", raise) strikes for true and false alike.
    Enter("SetVisible", value ? L"SetVisible(true)" : L"SetVisible(false)");
    FakeActionState::SetVisible(value);
}

void RecordingActionState::SetToolTip(const std::wstring& value)
{
    Enter("SetToolTip", L"SetToolTip(" + value + L")");
    FakeActionState::SetToolTip(value);
}

void RecordingActionState::SetStatusTip(const std::wstring& value)
{
    Enter("SetStatusTip", L"SetStatusTip(" + value + L")");
    FakeActionState::SetStatusTip(value);
}

void RecordingActionState::FailOn(const std::string& operation, std::function<void()> raise)
{
    faults.FailOn(operation, std::move(raise));
}

void RecordingActionState::Enter(const std::string& operation, std::wstring call) const
{
    // Logging has to come first, since a throwing fault would otherwise leave no trace of the
    // call.
    calls.push_back(std::move(call));
    faults.Enter(operation);
}

} // namespace TestSupport
