// Loads the installed module the way any host does and checks that it
// hands out its two plug-ins under their identifiers.
#include "framework/IPlugin.h"
#include "host/Application/IApplication.h"
#include "host/Application/IExceptionReporter.h"
#include "host/Application/IHelpService.h"
#include "host/Application/ILocationService.h"
#include "host/Application/IMainWindow.h"
#include "host/Application/IMessageService.h"
#include "host/Application/IPluginManager.h"
#include "host/Application/IPreferencesManager.h"

#include <boost/make_shared.hpp>

#include <dlfcn.h>

#include <cstdio>
#include <memory>

namespace {

struct NoPlugins : Oru::IPluginManager
{
    boost::shared_ptr<Oru::IPlugin> GetPlugin(const std::wstring&, bool) override { return {}; }
};

struct Messages : Oru::IMessageService
{
    int ShowMessage(const std::wstring& text, int, int, const std::wstring&, const std::wstring&,
                    const std::wstring&, bool) override
    {
        std::fprintf(stderr, "message: %ls\n", text.c_str());
        return 1;
    }
    int ShowDetailedMessage(const std::wstring& text, const std::wstring&, int, int,
                            const std::wstring&, const std::wstring&, const std::wstring&,
                            bool) override
    {
        std::fprintf(stderr, "message: %ls\n", text.c_str());
        return 1;
    }
    boost::shared_ptr<Oru::IMainWindow> GetMainWindow() override { return {}; }
};

struct Application : Oru::IApplication
{
    boost::shared_ptr<Oru::IMessageService> GetMessageService() override
    {
        return boost::make_shared<Messages>();
    }
    boost::shared_ptr<Oru::IPluginManager> GetPluginManager() override
    {
        return boost::make_shared<NoPlugins>();
    }
    boost::shared_ptr<Oru::IHelpService> GetHelpService() override { return {}; }
    boost::shared_ptr<Oru::IPreferencesManager> GetPreferencesManager() override { return {}; }
    boost::shared_ptr<Oru::IExceptionReporter> GetExceptionReporter() override { return {}; }
    boost::shared_ptr<Oru::ILocationService> GetLocationService() override { return {}; }
};

bool HasId(Oru::IPlugin* plugin, const wchar_t* id)
{
    const bool matches = plugin != nullptr && plugin->GetId() == id;
    delete plugin;
    return matches;
}

} // namespace

int main()
{
    void* module = dlopen(RECENTOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", RECENTOR_MODULE_PATH, dlerror());
        return 1;
    }
    auto initialize = reinterpret_cast<void (*)(Oru::IApplication*)>(dlsym(module, "Initialize"));
    auto createPlugin =
        reinterpret_cast<Oru::IPlugin* (*)(const wchar_t*)>(dlsym(module, "CreatePlugin"));
    if (initialize == nullptr || createPlugin == nullptr) {
        std::fprintf(stderr, "%s lacks its entry points\n", RECENTOR_MODULE_PATH);
        return 1;
    }
    int failures = 0;
    {
        Application application;
        initialize(&application);
        if (!HasId(createPlugin(L"RecentorPlugin"), L"RecentorPlugin.plugin.RecentorPlugin")) {
            std::fprintf(stderr, "no history plug-in\n");
            ++failures;
        }
        if (!HasId(createPlugin(L"RecentorPluginPreferences"),
                   L"RecentorPlugin.plugin.RecentorPluginPreferences")) {
            std::fprintf(stderr, "no preferences plug-in\n");
            ++failures;
        }
    }
    dlclose(module);
    if (failures == 0)
        std::printf("loaded %s: both plug-ins present\n", RECENTOR_MODULE_PATH);
    return failures == 0 ? 0 : 1;
}
