#pragma once

#include "framework/FrameworkExport.h"
#include "framework/IActionState.h"

#include <QString>

namespace Oru {

// Optional: an action state of a Qt host that takes its texts as QStrings,
// so that a plug-in which keeps its texts built hands them over without a
// conversion on either side. A plug-in finds it by casting the state it is
// given; a state without it is served through IActionState alone. The
// texts mean what their wide counterparts mean.
class ORU_FRAMEWORK_EXPORT IQtActionState : public IActionState
{
public:
    ~IQtActionState() override;
    using IActionState::SetStatusTip;
    using IActionState::SetText;
    using IActionState::SetToolTip;
    virtual void SetText(const QString& text) = 0;
    virtual void SetToolTip(const QString& tip) = 0;
    virtual void SetStatusTip(const QString& tip) = 0;
};

} // namespace Oru
