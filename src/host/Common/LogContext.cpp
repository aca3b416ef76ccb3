#include "host/Common/LogContext.h"

#include "host/Common/StringConversion.h"

#include <cstdio>

namespace Common {

LogContext::~LogContext() = default;

void LogContext::Log(int level, const std::wstring& message)
{
    // stdio rather than iostreams: no locale is involved and the text stays
    // UTF-8 whatever the process locale is.
    const std::string text = ToSString(message);
    std::fprintf(stderr, "[%d] %s\n", level, text.c_str());
}

} // namespace Common
