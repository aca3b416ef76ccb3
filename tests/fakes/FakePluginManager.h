#pragma once

#include "host/Application/IPluginManager.h"

#include <map>

namespace TestFakes {

// Knows the plug-ins registered with it; none at first, so a history
// plug-in runs without a dispatcher until one is registered.
class FakePluginManager : public Oru::IPluginManager
{
public:
    boost::shared_ptr<Oru::IPlugin> GetPlugin(const std::wstring& pluginId, bool flag) override;

    void Register(const std::wstring& pluginId, boost::shared_ptr<Oru::IPlugin> plugin);
    void Unregister(const std::wstring& pluginId);

private:
    std::map<std::wstring, boost::shared_ptr<Oru::IPlugin>> plugins;
};

} // namespace TestFakes
