/*
 * Supplies the plugin's fixed id and lifecycle calls that do nothing.
 */
#include "support/TestDispatcherPlugin.h"

namespace TestSupport {

const std::wstring TestDispatcherPlugin::pluginId = OtdPluginInterfaces::DispatcherPluginId;

TestDispatcherPlugin::TestDispatcherPlugin() = default;
TestDispatcherPlugin::~TestDispatcherPlugin() = default;

const std::wstring& TestDispatcherPlugin::GetId() const
{
    // The reference is to a static, so it outlives this plugin.
    return pluginId;
}

void TestDispatcherPlugin::Activate() {}

void TestDispatcherPlugin::Deactivate() {}

} // namespace TestSupport
