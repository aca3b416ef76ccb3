#pragma once

#include "framework/IActionTarget.h"

namespace Oru {

// Handles no action: a target overrides only the operations it serves.
class ORU_FRAMEWORK_EXPORT ActionTargetBase : public IActionTarget
{
public:
    ~ActionTargetBase() override;
    bool HandleAction(const std::wstring& actionId, bool update,
                      boost::shared_ptr<IActionState> state, bool probe) override;
    bool HandleActionEx(const std::wstring& actionId, bool update, void* context,
                        boost::shared_ptr<IActionState> state, bool probe) override;
};

} // namespace Oru
