#include "host/Application/IPluginManager.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IPluginManager::~IPluginManager() = default;

} // namespace Oru
