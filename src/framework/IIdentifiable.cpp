#include "framework/IIdentifiable.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IIdentifiable::~IIdentifiable() = default;

} // namespace Oru
