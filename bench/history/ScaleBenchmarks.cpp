// How the reference store behaves when a host gives it a long list: restore
// (clear, then resolve every saved URI), record (the oldest entry moves to
// the front) and a menu refresh after each record, at 10, 1,000 and
// 100,000 entries. tools/bench.sh prints the growth per decade.

#include "BenchSetup.h"

#include "host/Common/NullLogContext.h"
#include "host/Persistence/HistoryStore.h"

#include <benchmark/benchmark.h>

using namespace BenchSetup;

namespace {

std::vector<std::wstring> SavedUris(std::size_t count)
{
    std::vector<std::wstring> uris;
    uris.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        uris.push_back(L"file:///home/ana/Archive/report-" + std::to_wstring(index) + L".odt");
    return uris;
}

boost::shared_ptr<Persistence::HistoryStore> FullStore(const std::vector<std::wstring>& uris)
{
    const auto store = boost::make_shared<Persistence::HistoryStore>();
    store->SetMaxHistoryItems(static_cast<std::uint32_t>(uris.size()));
    Common::NullLogContext log;
    for (const auto& uri : uris)
        store->ResolveNode(Common::URI(uri, true), log, 0x70);
    return store;
}

void BM_ScaleRestore(benchmark::State& state)
{
    const auto uris = SavedUris(static_cast<std::size_t>(state.range(0)));
    const auto store = FullStore(uris);
    Common::NullLogContext log;
    for (auto _ : state) {
        store->ClearHistory();
        for (const auto& uri : uris)
            store->ResolveNode(Common::URI(uri, true), log, 0x70);
    }
    if (store->GetItemCount() != uris.size())
        state.SkipWithError("the restore lost entries");
}
BENCHMARK(BM_ScaleRestore)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Each record moves the oldest entry to the front, the farthest move there is.
void RecordOldest(benchmark::State& state, bool refresh)
{
    const auto uris = SavedUris(static_cast<std::size_t>(state.range(0)));
    const auto store = FullStore(uris);
    RegisterHistoryStore(store);
    const LoadedHistory history;
    HistoryMenu menu;
    std::vector<Common::URI> documents;
    for (const auto& uri : uris)
        documents.emplace_back(uri, true);
    std::size_t oldest = documents.size() - 1;
    for (auto _ : state) {
        history.dispatcher->DocumentOpened(documents[oldest], L"", false);
        oldest = oldest == 0 ? documents.size() - 1 : oldest - 1;
        if (refresh)
            history.Refresh(menu.states);
    }
}

void BM_ScaleRecord(benchmark::State& state)
{
    RecordOldest(state, false);
}
BENCHMARK(BM_ScaleRecord)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ScaleRecordAndRefresh(benchmark::State& state)
{
    RecordOldest(state, true);
}
BENCHMARK(BM_ScaleRecordAndRefresh)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
