/*
 * Keeps the plug-ins in a plain vector that is searched by identifier for lookup and replacement,
 * but by pointer for removal.
 */
#include "host/Kit/Services/PluginManager.h"

#include "framework/IPlugin.h"

#include <algorithm>

namespace HostKit {

PluginManager::~PluginManager() = default;

boost::shared_ptr<Oru::IPlugin> PluginManager::GetPlugin(const std::wstring& pluginId,
                                                         bool /*flag*/)
{
    for (const auto& plugin : plugins) {
        if (plugin->GetId() == pluginId)
            return plugin;
    }
    return {};
}

void PluginManager::Register(const boost::shared_ptr<Oru::IPlugin>& plugin)
{
    if (!plugin)
        return;
    const std::wstring& id = plugin->GetId();
    auto same = std::find_if(plugins.begin(), plugins.end(),
                             [&id](const auto& known) { return known->GetId() == id; });
    // The newcomer takes over the slot of the old plug-in, so the order of the others does not
    // change.
    if (same != plugins.end())
        *same = plugin;
    else
        plugins.push_back(plugin);
}

void PluginManager::Unregister(const boost::shared_ptr<Oru::IPlugin>& plugin)
{
    // Compares pointers, not identifiers: a plug-in that was replaced cannot remove its successor,
    // and an unknown one changes nothing.
    plugins.erase(std::remove(plugins.begin(), plugins.end(), plugin), plugins.end());
}

std::vector<boost::shared_ptr<Oru::IPlugin>> PluginManager::GetPlugins() const
{
    return plugins;
}

} // namespace HostKit
