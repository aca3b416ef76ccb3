#include "framework/IPlugin.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IPlugin::~IPlugin() = default;

} // namespace Oru
