// Each figure comes with a baseline in the same binary; tools/bench.sh pairs
// a benchmark with the one of the same name ending in "Baseline".

#include "BareHistoryDialog.h"
#include "LoadedModule.h"
#include "fakes/FakeActionState.h"
#include "fakes/FakeApplication.h"
#include "fakes/FakeMessageService.h"
#include "fakes/LoadedModule.h"

#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"
#include "framework/IState.h"
#include "host/Application/MemoryStateData.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/FileStoreManager.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <memory>

namespace {

const std::string ModulePath = RECENTOR_MODULE_PATH;
const std::string EmptyModulePath = RECENTOR_EMPTY_MODULE_PATH;
const std::wstring HistoryUri = L"zentrova.history://";
const std::wstring MaxKey = L"maxHistoryItems";
const std::wstring ListKey = L"MRUHistoryItems";
const std::uint32_t TenEntries = 10;

TestFakes::FakeApplication& Application()
{
    static TestFakes::FakeApplication application;
    return application;
}

std::wstring DocumentUri(unsigned index)
{
    return L"file:///home/user/Documents/report-" + std::to_wstring(index) + L".odt";
}

void RegisterStoreWithTenEntries()
{
    auto store = boost::make_shared<Persistence::HistoryStore>();
    store->SetMaxHistoryItems(TenEntries);
    for (unsigned i = 0; i < TenEntries; ++i) {
        store->RecordOpened(Common::URI(DocumentUri(i), true), L"report.odt", false);
    }
    Persistence::Resolver::Instance().Register(Common::URI(HistoryUri, true), store);
}

// The module opened and initialised for one benchmark, with one history
// plug-in; closed again so that the load benchmark finds it unloaded.
struct HistoryPluginFixture
{
    TestFakes::LoadedModule module{Application()};
    std::unique_ptr<Oru::IPlugin> plugin = module.Create(L"RecentorPlugin");

    HistoryPluginFixture() { RegisterStoreWithTenEntries(); }

    Oru::IState& State() { return dynamic_cast<Oru::IState&>(*plugin); }
    Oru::IActionTarget& Target() { return dynamic_cast<Oru::IActionTarget&>(*plugin); }
};

boost::shared_ptr<HostServices::MemoryStateData> SavedTenEntries()
{
    auto data = boost::make_shared<HostServices::MemoryStateData>();
    data->SetInteger(MaxKey, TenEntries, true);
    std::vector<std::wstring> uris;
    for (unsigned i = 0; i < TenEntries; ++i) {
        uris.push_back(DocumentUri(9 - i));
    }
    data->SetStringList(ListKey, uris, true);
    return data;
}

boost::shared_ptr<Persistence::IRecentorSettings> ResolveSettings(Common::ILogContext& log)
{
    return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
        Persistence::Resolver::Instance().Resolve(Common::URI(Common::ToSString(HistoryUri), true),
                                                  log, 0x70));
}

void BM_ModuleLoad(benchmark::State& state)
{
    for (auto _ : state) {
        TestFakes::LoadedModule module{Application()};
        std::unique_ptr<Oru::IPlugin> history = module.Create(L"RecentorPlugin");
        std::unique_ptr<Oru::IPlugin> preferences = module.Create(L"RecentorPluginPreferences");
        benchmark::DoNotOptimize(history.get());
        benchmark::DoNotOptimize(preferences.get());
    }
    if (LoadedModule::StaysLoaded(ModulePath)) {
        state.SkipWithError("the module stays mapped after dlclose; only a reference was counted");
    }
}
BENCHMARK(BM_ModuleLoad);

void BM_ModuleLoadBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        LoadedModule module(EmptyModulePath);
        benchmark::DoNotOptimize(module.Symbol("EmptyModuleMarker"));
    }
    if (LoadedModule::StaysLoaded(EmptyModulePath)) {
        state.SkipWithError("the empty module stays mapped after dlclose");
    }
}
BENCHMARK(BM_ModuleLoadBaseline);

void BM_SaveStateTenEntries(benchmark::State& state)
{
    HistoryPluginFixture fixture;
    for (auto _ : state) {
        auto data = boost::make_shared<HostServices::MemoryStateData>();
        fixture.State().SaveState(data);
        benchmark::DoNotOptimize(data->GetKeys().size());
    }
}
BENCHMARK(BM_SaveStateTenEntries);

// The host calls a save has to make anyway, written out by hand: resolve
// the settings, read the maximum and the root node, convert ten URIs and
// write both keys. What is left of the ratio is the module's own cost.
void BM_SaveStateTenEntriesBaseline(benchmark::State& state)
{
    RegisterStoreWithTenEntries();
    for (auto _ : state) {
        auto data = boost::make_shared<HostServices::MemoryStateData>();
        Common::NullLogContext log;
        const auto settings = ResolveSettings(log);
        data->SetInteger(MaxKey, std::min(settings->GetMaxHistoryItems(), TenEntries), true);
        const auto root = Persistence::FileStoreManager::Instance().GetDirectoryNode(
            Common::URI(HistoryUri, true), log, 0x71);
        const auto children = root->GetChildren();
        std::vector<std::wstring> uris;
        for (std::size_t i = 0; i < children.size() && i < TenEntries; ++i) {
            uris.push_back(Common::ToWString(children[i]->GetURI().toString()));
        }
        data->SetStringList(ListKey, uris, true);
        benchmark::DoNotOptimize(data->GetKeys().size());
    }
}
BENCHMARK(BM_SaveStateTenEntriesBaseline);

void BM_RestoreStateTenEntries(benchmark::State& state)
{
    HistoryPluginFixture fixture;
    const auto saved = SavedTenEntries();
    for (auto _ : state) {
        fixture.State().RestoreState(saved);
    }
}
BENCHMARK(BM_RestoreStateTenEntries);

// Likewise the host calls of a restore by hand: check the key, resolve the
// settings, set the maximum, clear, enter ten URIs.
void BM_RestoreStateTenEntriesBaseline(benchmark::State& state)
{
    RegisterStoreWithTenEntries();
    const auto saved = SavedTenEntries();
    for (auto _ : state) {
        Common::NullLogContext log;
        const auto keys = saved->GetKeys();
        if (std::find(keys.begin(), keys.end(), MaxKey) == keys.end()) {
            continue;
        }
        const auto settings = ResolveSettings(log);
        settings->SetMaxHistoryItems(std::min(saved->GetInteger(MaxKey), TenEntries));
        const auto uris = saved->GetStringList(ListKey);
        settings->ClearHistory();
        for (const auto& uri : uris) {
            boost::dynamic_pointer_cast<Persistence::IFileStore>(settings)->ResolveNode(
                Common::URI(uri, true), log, 0x70);
        }
    }
}
BENCHMARK(BM_RestoreStateTenEntriesBaseline);

void CloseDialogs(QWidget& parent)
{
    for (QDialog* dialog : parent.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        dialog->close();
        delete dialog;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Through the module as the host reaches it: execute "HistoryNodeProperties"
// (which builds and shows the dialog over the main window), then close and
// delete it.
void BM_HistoryPropertiesDialog(benchmark::State& state)
{
    HistoryPluginFixture fixture;
    QWidget mainWindow;
    Application().Messages().mainWidget = &mainWindow;
    const auto action = boost::make_shared<TestFakes::FakeActionState>();
    for (auto _ : state) {
        fixture.Target().HandleAction(L"HistoryNodeProperties", false, action, false);
        CloseDialogs(mainWindow);
    }
    Application().Messages().mainWidget = nullptr;
}
BENCHMARK(BM_HistoryPropertiesDialog);

void BM_HistoryPropertiesDialogBaseline(benchmark::State& state)
{
    QWidget mainWindow;
    for (auto _ : state) {
        BareHistoryDialog::Build(&mainWindow)->show();
        CloseDialogs(mainWindow);
    }
}
BENCHMARK(BM_HistoryPropertiesDialogBaseline);

} // namespace
