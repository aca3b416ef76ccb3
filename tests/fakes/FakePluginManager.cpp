/*
 * Keeps plug-ins in a map by identifier and shares their ownership until they are replaced or
 * unregistered.
 */
#include "fakes/FakePluginManager.h"

#include "framework/IPlugin.h"

namespace TestFakes {

boost::shared_ptr<Oru::IPlugin> FakePluginManager::GetPlugin(const std::wstring& pluginId, bool)
{
    // Uses find because operator[] would add an empty entry for an unknown identifier; such a
    // lookup gives a null pointer.
    const auto found = plugins.find(pluginId);
    return found == plugins.end() ? boost::shared_ptr<Oru::IPlugin>() : found->second;
}

void FakePluginManager::Register(const std::wstring& pluginId,
                                 boost::shared_ptr<Oru::IPlugin> plugin)
{
    // Registering an identifier again replaces the earlier plug-in.
    plugins[pluginId] = std::move(plugin);
}

void FakePluginManager::Unregister(const std::wstring& pluginId)
{
    plugins.erase(pluginId);
}

} // namespace TestFakes
