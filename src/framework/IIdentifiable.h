/*
 * Gives an object an id, returned by reference, so the string must outlive the call.
 */
#pragma once

#include "framework/FrameworkExport.h"

#include <string>

namespace Oru {

class ORU_FRAMEWORK_EXPORT IIdentifiable
{
public:
    virtual ~IIdentifiable();
    virtual const std::wstring& GetId() const = 0;
};

} // namespace Oru
