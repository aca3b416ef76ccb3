#include "framework/IQtActionState.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IQtActionState::~IQtActionState() = default;

} // namespace Oru
