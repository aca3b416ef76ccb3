/*
 * Logs calls to both the wide and the QString setters, running any set fault after each entry.
 * Visibility is the only value kept, because IsVisible has to answer with it; texts and tips live
 * on in the log alone.
 */
#include "support/RecordingQtActionState.h"

#include <QString>

namespace TestSupport {

RecordingQtActionState::RecordingQtActionState() = default;
RecordingQtActionState::~RecordingQtActionState() = default;

void RecordingQtActionState::SetText(const std::wstring& value)
{
    // Shares the fault name "SetText" with the QString overload, so one FailOn covers both, and
    // only the log line tells them apart.
    Enter("SetText", L"wide SetText(" + value + L")");
}

bool RecordingQtActionState::IsVisible() const
{
    Enter("IsVisible", L"IsVisible");
    return visible;
}

void RecordingQtActionState::SetVisible(bool value)
{
    Enter("SetVisible", value ? L"SetVisible(true)" : L"SetVisible(false)");
    // Reached only if Enter returns, so a throwing fault leaves the earlier visibility in place.
    visible = value;
}

void RecordingQtActionState::SetToolTip(const std::wstring& value)
{
    Enter("SetToolTip", L"wide SetToolTip(" + value + L")");
}

void RecordingQtActionState::SetStatusTip(const std::wstring& value)
{
    Enter("SetStatusTip", L"wide SetStatusTip(" + value + L")");
}

void RecordingQtActionState::SetText(const QString& value)
{
    Enter("SetText", L"SetText(" + value.toStdWString() + L")");
}

void RecordingQtActionState::SetToolTip(const QString& value)
{
    Enter("SetToolTip", L"SetToolTip(" + value.toStdWString() + L")");
}

void RecordingQtActionState::SetStatusTip(const QString& value)
{
    Enter("SetStatusTip", L"SetStatusTip(" + value.toStdWString() + L")");
}

void RecordingQtActionState::FailOn(const std::string& operation, std::function<void()> raise)
{
    faults.FailOn(operation, std::move(raise));
}

void RecordingQtActionState::Enter(const std::string& operation, std::wstring call) const
{
    // The entry is stored before the fault runs, so comparisons of the log include the failed
    // call.
    calls.push_back(std::move(call));
    faults.Enter(operation);
}

} // namespace TestSupport
