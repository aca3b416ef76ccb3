/*
 * Overrides Log with an empty body, so nothing reaches standard error as it does in the base
 * class.
 */
#include "host/Common/NullLogContext.h"

namespace Common {

NullLogContext::~NullLogContext() = default;

void NullLogContext::Log(int, const std::wstring&) {}

} // namespace Common
