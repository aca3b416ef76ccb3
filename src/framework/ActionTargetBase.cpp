/*
 * Answers both action calls with false and leaves the state and context untouched, so an action
 * that no override picks up has no effect.
 */
#include "framework/ActionTargetBase.h"

namespace Oru {

ActionTargetBase::~ActionTargetBase() = default;

bool ActionTargetBase::HandleAction(const std::wstring&, bool, boost::shared_ptr<IActionState>,
                                    bool)
{
    return false;
}

bool ActionTargetBase::HandleActionEx(const std::wstring&, bool, void*,
                                      boost::shared_ptr<IActionState>, bool)
{
    return false;
}

} // namespace Oru
