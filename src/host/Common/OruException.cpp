/*
 * Adds a source file and line to the base exception; neither enters the message, so a handler has
 * to ask for them.
 */
#include "host/Common/OruException.h"

namespace Common {

OruException::OruException(const std::string& file, int line, const std::wstring& message)
    : Exception(message), file(file), line(line)
{
}

OruException::~OruException() = default;

const std::string& OruException::GetFile() const
{
    return file;
}

int OruException::GetLine() const
{
    return line;
}

} // namespace Common
