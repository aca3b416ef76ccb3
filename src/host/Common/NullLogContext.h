#pragma once

#include "host/Common/LogContext.h"

namespace Common {

// Discards everything: callers that keep no log pass one of these.
class COMMON_EXPORT NullLogContext : public LogContext
{
public:
    ~NullLogContext() override;
    void Log(int level, const std::wstring& message) override;
};

} // namespace Common
