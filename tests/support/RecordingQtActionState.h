#pragma once

#include "fakes/FaultPoints.h"

#include "framework/IQtActionState.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// An action state of a Qt host, logging its calls as RecordingActionState
// does, the QStrings converted: "SetText(&1 a.txt)". A text that arrives
// wide instead is logged as "wide SetText(&1 a.txt)", so that a plug-in
// which passes the extension by shows in every comparison.
class RecordingQtActionState : public Oru::IQtActionState
{
public:
    RecordingQtActionState();
    ~RecordingQtActionState() override;

    void SetText(const std::wstring& value) override;
    bool IsVisible() const override;
    void SetVisible(bool value) override;
    void SetToolTip(const std::wstring& value) override;
    void SetStatusTip(const std::wstring& value) override;
    void SetText(const QString& value) override;
    void SetToolTip(const QString& value) override;
    void SetStatusTip(const QString& value) override;

    // As RecordingActionState::FailOn, by the operation's name ("SetText").
    void FailOn(const std::string& operation, std::function<void()> raise);

    mutable std::vector<std::wstring> calls;

private:
    void Enter(const std::string& operation, std::wstring call) const;

    bool visible = false;
    TestFakes::FaultPoints faults;
};

} // namespace TestSupport
