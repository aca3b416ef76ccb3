#include "host/Application/ILocationService.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
ILocationService::~ILocationService() = default;

} // namespace Oru
