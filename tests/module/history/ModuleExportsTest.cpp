/*
 * Exercises the functions the built module exports: creating plug-ins by name and handing over the
 * host application. Most tests use a fixture with a host ready, while the last group loads the
 * module itself, because the application pointer stays in the module for as long as it is loaded.
 * That group therefore depends on earlier tests having released the module completely.
 */
#include "support/ModuleFixture.h"

#include "framework/IPlugin.h"
#include "host/Common/OruException.h"

#include <dlfcn.h>

#include <gmock/gmock.h>

#include <string>

using namespace TestSupport;
using testing::_;

namespace {

struct NameCase
{
    const char* row;
    const wchar_t* name;
    const wchar_t* expectedId; // null: no plug-in
};

// Names have to match exactly, including case and blanks. The full identifiers are refused as
// well, although GetId of the created plug-ins returns just these strings.
const NameCase nameCases[] = {
    {"historyName", L"RecentorPlugin", L"RecentorPlugin.plugin.RecentorPlugin"},
    {"preferencesName", L"RecentorPluginPreferences",
     L"RecentorPlugin.plugin.RecentorPluginPreferences"},
    {"caseDiffers", L"recentorplugin", nullptr},
    {"preferencesCaseDiffers", L"RECENTORPLUGINPREFERENCES", nullptr},
    {"trailingBlank", L"RecentorPlugin ", nullptr},
    {"leadingBlank", L" RecentorPlugin", nullptr},
    {"preferencesTrailingBlank", L"RecentorPluginPreferences ", nullptr},
    {"historyIdentifier", L"RecentorPlugin.plugin.RecentorPlugin", nullptr},
    {"preferencesIdentifier", L"RecentorPlugin.plugin.RecentorPluginPreferences", nullptr},
    {"prefixOnly", L"Recentor", nullptr},
    {"empty", L"", nullptr},
};

class CreatePluginByName : public ModuleFixture, public testing::WithParamInterface<NameCase>
{
};

TEST_P(CreatePluginByName, givesThePluginOfAKnownNameOnly)
{
    const NameCase& row = GetParam();
    const auto plugin = module.Create(row.name);
    // A row without an identifier ends here, since there is no plug-in whose identifier could be
    // compared.
    if (!row.expectedId) {
        EXPECT_EQ(plugin, nullptr);
        return;
    }
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetId(), row.expectedId);
}

INSTANTIATE_TEST_SUITE_P(Names, CreatePluginByName, testing::ValuesIn(nameCases),
                         [](const auto& info) { return std::string(info.param.row); });

class ModuleExports : public ModuleFixture
{
};

TEST_F(ModuleExports, nullNameGivesNoPlugin)
{
    // The null pointer goes straight to CreatePlugin, not through the Create helper that the other
    // tests use.
    EXPECT_EQ(module.CreatePlugin(nullptr), nullptr);
}

TEST_F(ModuleExports, everyCallMakesANewPlugin)
{
    for (const wchar_t* name : {L"RecentorPlugin", L"RecentorPluginPreferences"}) {
        // Both plug-ins are kept alive until they are compared; if the first were already gone,
        // the second could be given the same address.
        const auto first = module.Create(name);
        const auto second = module.Create(name);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(first->GetId(), second->GetId());
    }
}

// The plug-ins are made before the expectations are set, because building the history plug-in asks
// the application for its plug-in manager and would break the count of zero.
TEST_F(ModuleExports, activateAndDeactivateTouchNothing)
{
    const auto history = module.Create(L"RecentorPlugin");
    const auto preferences = module.Create(L"RecentorPluginPreferences");

    EXPECT_CALL(host.application, GetMessageService()).Times(0);
    EXPECT_CALL(host.application, GetPluginManager()).Times(0);
    EXPECT_CALL(host.application, GetHelpService()).Times(0);
    EXPECT_CALL(host.application, GetPreferencesManager()).Times(0);
    EXPECT_CALL(host.application, GetExceptionReporter()).Times(0);
    EXPECT_CALL(host.application, GetLocationService()).Times(0);
    // The list holds plain pointers because the elements of an initializer list are copied, which
    // a unique_ptr does not allow. Ownership stays with the two variables above.
    for (Oru::IPlugin* plugin : {history.get(), preferences.get()}) {
        plugin->Activate();
        plugin->Deactivate();
    }
    EXPECT_EQ(store->calls.size(), 0u);
}

// The application pointer lives in the module; these tests need a module
// that no earlier test has initialised.
class UninitialisedModule : public testing::Test
{
protected:
    UninitialisedModule()
    {
        // With RTLD_NOLOAD, dlopen loads nothing and returns a handle only if the module is
        // already resident, so null means that the next load starts fresh. An ASSERT cannot be
        // used here because it returns from the function, which a constructor does not permit.
        EXPECT_EQ(dlopen(LoadedModule::modulePath, RTLD_NOW | RTLD_NOLOAD), nullptr)
            << "the module stayed loaded from an earlier test";
    }

    static void ExpectNotInitialised(const LoadedModule& module)
    {
        // Written as try and catch because EXPECT_THROW would check the type alone, while the
        // message and the file name matter here too.
        try {
            module.Create(L"RecentorPlugin");
            ADD_FAILURE() << "a history plug-in was made without a host";
        } catch (const Common::OruException& exception) {
            EXPECT_EQ(std::wstring(exception.GetExceptionMessage()), L"Plugin not initialized");
            // The module's name, not the path of the machine that built it.
            EXPECT_EQ(exception.GetFile(), "RecentorPlugin");
        }
    }
};

TEST_F(UninitialisedModule, historyPluginNeedsTheHost)
{
    const LoadedModule module;
    ExpectNotInitialised(module);
}

TEST_F(UninitialisedModule, nullApplicationCountsAsNone)
{
    const LoadedModule module;
    MockHost host;
    // A real application goes in first, so the test shows that null replaces it and is not simply
    // ignored.
    module.Initialize(&host.application);
    module.Initialize(nullptr);
    ExpectNotInitialised(module);
}

// Initialize is never called here, yet the preferences plug-in is made and knows its identifier.
TEST_F(UninitialisedModule, preferencesPluginNeedsNoHost)
{
    const LoadedModule module;
    const auto preferences = module.Create(L"RecentorPluginPreferences");
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->GetId(), L"RecentorPlugin.plugin.RecentorPluginPreferences");
}

// The last call wins: making the plug-in must ask the second host once and the first not at all.
TEST_F(UninitialisedModule, laterInitializeReplacesTheApplication)
{
    const LoadedModule module;
    MockHost first;
    MockHost second;
    EXPECT_CALL(first.application, GetPluginManager()).Times(0);
    EXPECT_CALL(second.application, GetPluginManager()).Times(1);
    module.Initialize(&first.application);
    module.Initialize(&second.application);
    // The plug-in is a temporary that is destroyed at the end of this statement, while both hosts
    // and the module still exist.
    EXPECT_NE(module.Create(L"RecentorPlugin"), nullptr);
}

} // namespace
