/*
 * Keeps each message both wide and as UTF-8, converted once in the constructor, so what() only
 * returns a pointer.
 */
#include "host/Common/Exception.h"

#include "host/Common/StringConversion.h"

#include <utility>

namespace Common {

// Converts the member, as the parameter has been moved from; message must stay declared before
// narrowMessage.
Exception::Exception(std::wstring message)
    : message(std::move(message)), narrowMessage(ToSString(this->message))
{
}

Exception::~Exception() = default;

const wchar_t* Exception::GetExceptionMessage() const
{
    return message.c_str();
}

const char* Exception::what() const noexcept
{
    return narrowMessage.c_str();
}

} // namespace Common
