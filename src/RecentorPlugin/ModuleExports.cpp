#include "Identifiers.h"
#include "ModuleAccess.h"
#include "RecentorPlugin.h"
#include "RecentorPluginPreferences.h"

#include <string>

// The module's only exported symbols, by their plain names.
#define RECENTOR_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

RECENTOR_MODULE_EXPORT void Initialize(Oru::IApplication* application)
{
    Recentor::SetApplication(application);
}

RECENTOR_MODULE_EXPORT Oru::IPlugin* CreatePlugin(const wchar_t* name)
{
    // A host that passes no name asks for nothing; this must not crash it.
    if (!name)
        return nullptr;
    const std::wstring pluginName(name);
    if (pluginName == Recentor::HistoryPluginName)
        return static_cast<Oru::PluginBase*>(new Recentor::RecentorPlugin);
    if (pluginName == Recentor::PreferencesPluginName)
        return Recentor::CreatePreferencesPlugin();
    return nullptr;
}
