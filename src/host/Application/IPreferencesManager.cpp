#include "host/Application/IPreferencesManager.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IPreferencesManager::~IPreferencesManager() = default;

} // namespace Oru
