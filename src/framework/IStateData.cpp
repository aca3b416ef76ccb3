#include "framework/IStateData.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IStateData::~IStateData() = default;

} // namespace Oru
