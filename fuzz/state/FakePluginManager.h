#pragma once

#include "host/Application/IPluginManager.h"

namespace RecentorFuzz {

// Knows no plug-in, so the history plug-in runs without a dispatcher.
class FakePluginManager : public Oru::IPluginManager
{
public:
    boost::shared_ptr<Oru::IPlugin> GetPlugin(const std::wstring& pluginId, bool flag) override;
};

} // namespace RecentorFuzz
