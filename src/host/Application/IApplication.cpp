#include "host/Application/IApplication.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IApplication::~IApplication() = default;

} // namespace Oru
