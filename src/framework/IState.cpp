#include "framework/IState.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IState::~IState() = default;

} // namespace Oru
