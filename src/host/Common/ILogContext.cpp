/*
 * Defines the interface's destructor out of line, which gives its vtable a single home.
 */
#include "host/Common/ILogContext.h"

namespace Common {

ILogContext::~ILogContext() = default;

} // namespace Common
