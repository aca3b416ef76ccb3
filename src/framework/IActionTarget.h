/*
 * Lets a target receive an action by its id together with a shared state object; the second call
 * adds an untyped context pointer, and both answer with a bool.
 */
#pragma once

#include "framework/FrameworkExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Oru {

class IActionState;

class ORU_FRAMEWORK_EXPORT IActionTarget
{
public:
    virtual ~IActionTarget();
    virtual bool HandleAction(const std::wstring& actionId, bool update,
                              boost::shared_ptr<IActionState> state, bool probe) = 0;
    virtual bool HandleActionEx(const std::wstring& actionId, bool update, void* context,
                                boost::shared_ptr<IActionState> state, bool probe) = 0;
};

} // namespace Oru
