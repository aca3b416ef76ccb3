#include "framework/IActionState.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IActionState::~IActionState() = default;

} // namespace Oru
