#pragma once

#include "host/Common/CommonExport.h"

#include <exception>
#include <string>

namespace Common {

// Every failure of the host's libraries arrives as one of these.
class COMMON_EXPORT Exception : public std::exception
{
public:
    explicit Exception(std::wstring message);
    ~Exception() override;

    virtual const wchar_t* GetExceptionMessage() const;
    // The message as UTF-8.
    const char* what() const noexcept override;

private:
    std::wstring message;
    std::string narrowMessage;
};

} // namespace Common
