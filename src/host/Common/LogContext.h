#pragma once

#include "host/Common/ILogContext.h"

namespace Common {

// Writes to standard error; the persistence library logs through it.
class COMMON_EXPORT LogContext : public ILogContext
{
public:
    ~LogContext() override;
    void Log(int level, const std::wstring& message) override;
};

} // namespace Common
