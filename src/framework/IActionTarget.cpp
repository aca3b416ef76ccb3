#include "framework/IActionTarget.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IActionTarget::~IActionTarget() = default;

} // namespace Oru
