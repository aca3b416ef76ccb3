/*
 * Declares the interface through which code logs a numeric level and a wide text without knowing
 * the destination.
 */
#pragma once

#include "host/Common/CommonExport.h"

#include <string>

namespace Common {

class COMMON_EXPORT ILogContext
{
public:
    // Virtual, so that a log can be deleted through this interface.
    virtual ~ILogContext();
    virtual void Log(int level, const std::wstring& message) = 0;
};

} // namespace Common
