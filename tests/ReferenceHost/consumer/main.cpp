// Loads the module the way any host does, through the host services'
// loader, checks that it hands out its two plug-ins under their identifiers
// and that the history plug-in saves into the services' in-memory state.
#include "framework/IPlugin.h"
#include "framework/IState.h"
#include "host/Application/IApplication.h"
#include "host/Application/IExceptionReporter.h"
#include "host/Application/IHelpService.h"
#include "host/Application/ILocationService.h"
#include "host/Application/IMainWindow.h"
#include "host/Application/IMessageService.h"
#include "host/Application/IPluginManager.h"
#include "host/Application/IPreferencesManager.h"
#include "host/Application/MemoryStateData.h"
#include "host/Application/ModuleLoader.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Finds nothing for whatever identifier is asked, so the module is checked without other plug-ins
// around it.
struct NoPlugins : Oru::IPluginManager
{
    boost::shared_ptr<Oru::IPlugin> GetPlugin(const std::wstring&, bool) override { return {}; }
};

// Prints to standard error and answers at once, so the check never waits for someone to close a
// dialog.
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

// The smallest host the check needs: messages and an empty plug-in manager, and null for the other
// services. The service objects hold no state, so a new one for each call does as well as a shared
// one.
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

// Tests for null first, so a plug-in that could not be created counts as missing instead of being
// dereferenced.
bool HasId(const std::unique_ptr<Oru::IPlugin>& plugin, const wchar_t* id)
{
    return plugin != nullptr && plugin->GetId() == id;
}

// Saving is a separate interface, reached by a cast that gives null if the plug-in lacks it. Only
// the presence of the key is checked, not its value.
bool SavesItsMaximum(Oru::IPlugin& plugin)
{
    auto* state = dynamic_cast<Oru::IState*>(&plugin);
    if (state == nullptr)
        return false;
    const auto data = boost::make_shared<HostServices::MemoryStateData>();
    state->SaveState(data);
    const auto keys = data->GetKeys();
    return std::find(keys.begin(), keys.end(), L"maxHistoryItems") != keys.end();
}

} // namespace

int main()
{
    HostServices::ModuleLoader module;
    if (module.Load(QString::fromUtf8(RECENTOR_MODULE_PATH)) !=
        HostServices::ModuleLoader::Result::Loaded) {
        std::fprintf(stderr, "cannot load %s: %s\n", RECENTOR_MODULE_PATH,
                     module.ErrorString().toLocal8Bit().constData());
        return 1;
    }
    int failures = 0;
    {
        // This block ends before Unload() on purpose: the destructors of the plug-ins are code in
        // the module, so they must have run while it is still loaded. The application is declared
        // first and so outlives both plug-ins.
        Application application;
        module.Initialize(&application);
        const std::unique_ptr<Oru::IPlugin> history(module.CreatePlugin(L"RecentorPlugin"));
        const std::unique_ptr<Oru::IPlugin> preferences(
            module.CreatePlugin(L"RecentorPluginPreferences"));
        // The order matters: the plug-in is dereferenced for saving only once HasId() has shown
        // that it is not null. A missing one counts as one failure, not two.
        if (!HasId(history, L"RecentorPlugin.plugin.RecentorPlugin")) {
            std::fprintf(stderr, "no history plug-in\n");
            ++failures;
        } else if (!SavesItsMaximum(*history)) {
            std::fprintf(stderr, "the history plug-in saved no maximum\n");
            ++failures;
        }
        if (!HasId(preferences, L"RecentorPlugin.plugin.RecentorPluginPreferences")) {
            std::fprintf(stderr, "no preferences plug-in\n");
            ++failures;
        }
    }
    module.Unload();
    if (failures == 0)
        std::printf("loaded %s: both plug-ins present\n", RECENTOR_MODULE_PATH);
    // The count can reach 2, but the exit code is only ever 0 or 1.
    return failures == 0 ? 0 : 1;
}
