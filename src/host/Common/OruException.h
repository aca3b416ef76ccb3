#pragma once

#include "host/Common/Exception.h"

namespace Common {

// The plug-in framework's own failures; they remember where they were raised.
class COMMON_EXPORT OruException : public Exception
{
public:
    OruException(const std::string& file, int line, const std::wstring& message);
    ~OruException() override;

    const std::string& GetFile() const;
    int GetLine() const;

private:
    std::string file;
    int line;
};

} // namespace Common
