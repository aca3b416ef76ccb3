#include "host/Application/IHelpService.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IHelpService::~IHelpService() = default;

} // namespace Oru
