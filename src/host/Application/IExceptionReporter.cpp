#include "host/Application/IExceptionReporter.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IExceptionReporter::~IExceptionReporter() = default;

} // namespace Oru
