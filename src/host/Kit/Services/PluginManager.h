#pragma once

#include "host/Application/IPluginManager.h"
#include "host/Kit/HostKitExport.h"

#include <map>
#include <vector>

namespace HostKit {

// The host's registry of live plug-ins by identifier, in registration order.
class HOST_KIT_EXPORT PluginManager : public Oru::IPluginManager
{
public:
    ~PluginManager() override;

    boost::shared_ptr<Oru::IPlugin> GetPlugin(const std::wstring& pluginId, bool flag) override;

    // A second plug-in with the same identifier replaces the first.
    void Register(const boost::shared_ptr<Oru::IPlugin>& plugin);
    void Unregister(const boost::shared_ptr<Oru::IPlugin>& plugin);
    std::vector<boost::shared_ptr<Oru::IPlugin>> GetPlugins() const;

private:
    std::vector<boost::shared_ptr<Oru::IPlugin>> plugins;
};

} // namespace HostKit
