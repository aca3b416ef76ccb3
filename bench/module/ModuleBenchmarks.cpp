// Each figure comes with its floor in the same binary, named in its label;
// tools/bench.sh prints the ratio and the target.

#include "BareHistoryDialog.h"
#include "ContractState.h"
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
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <QApplication>
#include <QDialog>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string ModulePath = RECENTOR_MODULE_PATH;
const std::string MinimalModulePath = RECENTOR_MINIMAL_MODULE_PATH;
const std::wstring HistoryUri = L"zentrova.history://";
const std::wstring MaxKey = L"maxHistoryItems";
const std::wstring ListKey = L"MRUHistoryItems";
const std::uint32_t TenEntries = 10;

// Constructed at first use and shared by the benchmarks that need a host; as a function static it
// outlives the local modules that are given it.
TestFakes::FakeApplication& Application()
{
    static TestFakes::FakeApplication application;
    return application;
}

std::wstring DocumentUri(unsigned index)
{
    return L"file:///home/user/Documents/report-" + std::to_wstring(index) + L".odt";
}

// Records report-0 first and report-9 last, then registers the store under the history URI, so
// each benchmark that calls this starts from a new store.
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
    // Declared before `plugin` so that it is destroyed after it: the plug-in's destructor is code
    // inside the module and must run while the file is still mapped.
    TestFakes::LoadedModule module{Application()};
    std::unique_ptr<Oru::IPlugin> plugin = module.Create(L"RecentorPlugin");

    // The body runs after the member initialisers, so the plug-in already exists when the store is
    // registered.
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
        // Counts down so that the last opened document comes first: i = 0 gives report-9 and i = 9
        // gives report-0.
        uris.push_back(DocumentUri(9 - i));
    }
    data->SetStringList(ListKey, uris, true);
    return data;
}

// Each pass times the whole life of the module: file opened, two plug-ins made, both destroyed,
// file closed. Locals are destroyed in reverse order, so the plug-ins go before the code they run.
void BM_ModuleLoad(benchmark::State& state)
{
    for (auto _ : state) {
        TestFakes::LoadedModule module{Application()};
        std::unique_ptr<Oru::IPlugin> history = module.Create(L"RecentorPlugin");
        std::unique_ptr<Oru::IPlugin> preferences = module.Create(L"RecentorPluginPreferences");
        benchmark::DoNotOptimize(history.get());
        benchmark::DoNotOptimize(preferences.get());
    }
    // Checked after the loop, when the last local module is gone. The unqualified name is the
    // class from bench/module, not the TestFakes one used above.
    if (LoadedModule::StaysLoaded(ModulePath)) {
        state.SkipWithError("the module stays mapped after dlclose; only a reference was counted");
    }
    state.SetLabel("floor:BM_ModuleLoadFloor target:1.5");
}
BENCHMARK(BM_ModuleLoad);

// The same host loader on the minimal library: load, both entry points,
// unload.
void BM_ModuleLoadFloor(benchmark::State& state)
{
    for (auto _ : state) {
        TestFakes::LoadedModule module(MinimalModulePath);
        module.Initialize(&Application());
        benchmark::DoNotOptimize(module.CreatePlugin(L""));
    }
    if (LoadedModule::StaysLoaded(MinimalModulePath)) {
        state.SkipWithError("the minimal module stays mapped after unloading");
    }
}
BENCHMARK(BM_ModuleLoadFloor);

void BM_SaveStateTenEntries(benchmark::State& state)
{
    HistoryPluginFixture fixture;
    for (auto _ : state) {
        // A new state object for each pass, so every save writes into an empty one; its allocation
        // and release are part of the time, as in the contract floor.
        auto data = boost::make_shared<HostServices::MemoryStateData>();
        fixture.State().SaveState(data);
        benchmark::DoNotOptimize(data->GetKeys().size());
    }
    state.SetLabel("floor:BM_SaveStateFloor target:2 contract:BM_SaveStateContractFloor");
}
BENCHMARK(BM_SaveStateTenEntries);

// The floor of both: ten keyed strings written into, or read from, a plain
// in-memory map.
using PlainState = std::map<std::wstring, std::vector<std::wstring>>;

// Runs from report-0 up, the reverse of SavedTenEntries; the floors only copy the strings, so the
// order does not change their work.
std::vector<std::wstring> TenUris()
{
    std::vector<std::wstring> uris;
    for (unsigned i = 0; i < TenEntries; ++i) {
        uris.push_back(DocumentUri(i));
    }
    return uris;
}

void BM_SaveStateFloor(benchmark::State& state)
{
    const std::vector<std::wstring> uris = TenUris();
    for (auto _ : state) {
        PlainState data;
        data[MaxKey] = {std::to_wstring(TenEntries)};
        data[ListKey] = std::vector<std::wstring>(uris.begin(), uris.end());
        benchmark::DoNotOptimize(data.size());
    }
}
BENCHMARK(BM_SaveStateFloor);

void BM_RestoreStateTenEntries(benchmark::State& state)
{
    HistoryPluginFixture fixture;
    const auto saved = SavedTenEntries();
    for (auto _ : state) {
        fixture.State().RestoreState(saved);
    }
    state.SetLabel("floor:BM_RestoreStateFloor target:5 "
                   "contract:BM_RestoreStateContractFloor contract_target:1.3");
}
BENCHMARK(BM_RestoreStateTenEntries);

void BM_RestoreStateFloor(benchmark::State& state)
{
    PlainState data;
    data[MaxKey] = {std::to_wstring(TenEntries)};
    data[ListKey] = TenUris();
    std::vector<std::wstring> entries;
    for (auto _ : state) {
        // The maximum is kept as text, like all values of PlainState, so "10" is parsed back on
        // each pass.
        const std::size_t maximum = std::stoul(data.at(MaxKey).front());
        const std::vector<std::wstring>& uris = data.at(ListKey);
        // Clearing keeps the vector's capacity, so after the first pass only the strings are
        // copied.
        entries.clear();
        for (std::size_t i = 0; i < uris.size() && i < maximum; ++i) {
            entries.push_back(uris[i]);
        }
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_RestoreStateFloor);

// Both through a plug-in that makes only the calls the host's interfaces fix,
// on the same store and state.
void BM_SaveStateContractFloor(benchmark::State& state)
{
    RegisterStoreWithTenEntries();
    ContractState plugin;
    Oru::IState& states = plugin;
    for (auto _ : state) {
        auto data = boost::make_shared<HostServices::MemoryStateData>();
        states.SaveState(data);
        benchmark::DoNotOptimize(data->GetKeys().size());
    }
}
BENCHMARK(BM_SaveStateContractFloor);

void BM_RestoreStateContractFloor(benchmark::State& state)
{
    RegisterStoreWithTenEntries();
    ContractState plugin;
    Oru::IState& states = plugin;
    const auto saved = SavedTenEntries();
    for (auto _ : state) {
        states.RestoreState(saved);
    }
}
BENCHMARK(BM_RestoreStateContractFloor);

void CloseDialogs(QWidget& parent)
{
    // findChildren returns a list of its own, so deleting a dialog does not disturb the loop.
    for (QDialog* dialog : parent.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        dialog->close();
        delete dialog;
    }
    // No event loop runs here, so objects released with deleteLater would pile up from pass to
    // pass; the null receiver covers all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Through the module as the host reaches it: execute "HistoryNodeProperties"
// (which builds and shows the dialog over the main window), then close and
// delete it.
void BM_HistoryPropertiesDialog(benchmark::State& state)
{
    HistoryPluginFixture fixture;
    // Declared after the fixture, so it and any dialog it still owns are destroyed before the
    // module is closed.
    QWidget mainWindow;
    Application().Messages().mainWidget = &mainWindow;
    const auto action = boost::make_shared<TestFakes::FakeActionState>();
    for (auto _ : state) {
        fixture.Target().HandleAction(L"HistoryNodeProperties", false, action, false);
        CloseDialogs(mainWindow);
    }
    // Taken back before `mainWindow` goes out of scope, since the shared application lives on and
    // would keep a dangling pointer.
    Application().Messages().mainWidget = nullptr;
    state.SetLabel("floor:BM_HistoryPropertiesDialogFloor target:1.5");
}
BENCHMARK(BM_HistoryPropertiesDialog);

void BM_HistoryPropertiesDialogFloor(benchmark::State& state)
{
    QWidget mainWindow;
    for (auto _ : state) {
        BareHistoryDialog::Build(&mainWindow)->show();
        CloseDialogs(mainWindow);
    }
}
BENCHMARK(BM_HistoryPropertiesDialogFloor);

// Resident memory and heap in use, read the way `ps` and malloc see them.
struct MemoryUse
{
    double residentKiB;
    double heapKiB;

    static MemoryUse Now()
    {
        // Gives free heap pages back to the system first, so that memory freed earlier weighs less
        // in the resident figure.
        malloc_trim(0);
        long pages = 0;
        long resident = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            // The second field of statm is the resident page count; 2,500 pages of 4,096 bytes
            // come to 10,000 KiB. A file that cannot be read counts as 0.
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
                resident = 0;
            }
            std::fclose(statm);
        }
        const double pageKiB = static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
        // uordblks leaves out the large blocks that malloc maps on their own.
        return {static_cast<double>(resident) * pageKiB,
                static_cast<double>(mallinfo2().uordblks) / 1024.0};
    }
};

// Assignment overwrites a counter, so the figures are those of the last pass; both callers run a
// single one.
void ReportGrowth(benchmark::State& state, const MemoryUse& before, const MemoryUse& after)
{
    state.counters["rss_growth_kB"] = after.residentKiB - before.residentKiB;
    state.counters["heap_growth_kB"] = after.heapKiB - before.heapKiB;
}

// What loading the module costs a host in memory once it holds ten entries:
// loaded, both plug-ins made, ten entries restored and the menu refreshed.
void BM_MemoryAfterLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const MemoryUse before = MemoryUse::Now();
        {
            HistoryPluginFixture fixture;
            const auto preferences = fixture.module.Create(L"RecentorPluginPreferences");
            fixture.State().RestoreState(SavedTenEntries());
            const auto action = boost::make_shared<TestFakes::FakeActionState>();
            for (unsigned i = 0; i < TenEntries; ++i) {
                fixture.Target().HandleAction(L"ActionHistoryItem" + std::to_wstring(i), true,
                                              action, false);
            }
            // Measured inside the block, while the module, both plug-ins and the restored entries
            // are still alive; after it they would be released and the growth understated.
            ReportGrowth(state, before, MemoryUse::Now());
        }
        // Puts an empty store in place of the ten-entry one, so this benchmark's entries do not
        // stay registered for the next.
        Persistence::Resolver::Instance().Register(Common::URI(HistoryUri, true),
                                                   boost::make_shared<Persistence::HistoryStore>());
    }
    state.SetLabel("floor:BM_MemoryAfterLoadFloor counter:rss_growth_kB target_kB:100");
}
// One pass only: a second would start with libraries and caches from the first already in memory
// and show less growth.
BENCHMARK(BM_MemoryAfterLoad)->Iterations(1);

void BM_MemoryAfterLoadFloor(benchmark::State& state)
{
    for (auto _ : state) {
        const MemoryUse before = MemoryUse::Now();
        TestFakes::LoadedModule module(MinimalModulePath);
        module.Initialize(&Application());
        benchmark::DoNotOptimize(module.CreatePlugin(L""));
        // Read while the module is still open, as in the benchmark it is compared with.
        ReportGrowth(state, before, MemoryUse::Now());
    }
}
BENCHMARK(BM_MemoryAfterLoadFloor)->Iterations(1);

} // namespace
