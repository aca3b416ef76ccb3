#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"

namespace OtdPluginInterfaces {

// Out of line so that the vtable and RTTI have one home for host and module.
IObjectTypeDispatcherPlugin::~IObjectTypeDispatcherPlugin() = default;

} // namespace OtdPluginInterfaces
