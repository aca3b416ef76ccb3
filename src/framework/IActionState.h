#pragma once

#include "framework/FrameworkExport.h"

#include <string>

namespace Oru {

// The host's view of one user-interface action, handed to HandleAction.
class ORU_FRAMEWORK_EXPORT IActionState
{
public:
    virtual ~IActionState();
    virtual void SetText(const std::wstring& text) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetToolTip(const std::wstring& tip) = 0;
    virtual void SetStatusTip(const std::wstring& tip) = 0;
};

} // namespace Oru
