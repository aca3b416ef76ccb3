// The host calls one menu refresh makes, each alone, to see which of them
// the module's share of a refresh goes to. Per refresh: ten PathFromURI of
// the entries, eleven root lookups (each one Resolve), ten menu texts.

#include "AlternatingHistoryStore.h"

#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/FileStoreManager.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const Common::URI& HistoryUri()
{
    static const Common::URI uri("zentrova.history://", true);
    return uri;
}

std::vector<Common::URI> EntryUris(int list)
{
    std::vector<Common::URI> uris;
    uris.reserve(10);
    for (int index = 0; index < 10; ++index)
        uris.push_back(Common::URIFromPath(
            Common::Path(AlternatingHistoryStore::EntryPath(list, index), std::wstring())));
    return uris;
}

// The entries of the benchmarked menu: ASCII with one escaped space and '&'.
void BM_PathFromURI(benchmark::State& state)
{
    const std::vector<Common::URI> uris = EntryUris(1);
    for (auto _ : state) {
        for (const Common::URI& uri : uris)
            benchmark::DoNotOptimize(Common::PathFromURI(uri));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(uris.size()));
}
BENCHMARK(BM_PathFromURI);

// A path beyond ASCII takes the UTF-8 decoder.
void BM_PathFromURIUnicode(benchmark::State& state)
{
    const Common::URI uri = Common::URIFromPath(
        Common::Path(L"/home/ana/Dokumente/Bericht \u00fcber M\u00e4rz.odt", std::wstring()));
    for (auto _ : state)
        benchmark::DoNotOptimize(Common::PathFromURI(uri));
}
BENCHMARK(BM_PathFromURIUnicode);

void BM_Resolve(benchmark::State& state)
{
    Common::NullLogContext log;
    Persistence::Resolver& resolver = Persistence::Resolver::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(resolver.Resolve(HistoryUri(), log, 0x70));
}
BENCHMARK(BM_Resolve);

void BM_GetDirectoryNode(benchmark::State& state)
{
    Common::NullLogContext log;
    Persistence::Resolver::Instance().Register(HistoryUri(),
                                               boost::make_shared<AlternatingHistoryStore>());
    Persistence::FileStoreManager& manager = Persistence::FileStoreManager::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.GetDirectoryNode(HistoryUri(), log, 0x71));
    Persistence::Resolver::Instance().Register(HistoryUri(),
                                               boost::make_shared<Persistence::HistoryStore>());
}
BENCHMARK(BM_GetDirectoryNode);

// The conversion a state save makes of each entry's URI.
void BM_ToWString(benchmark::State& state)
{
    const std::vector<Common::URI> uris = EntryUris(0);
    for (auto _ : state) {
        for (const Common::URI& uri : uris)
            benchmark::DoNotOptimize(Common::ToWString(uri.toString()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(uris.size()));
}
BENCHMARK(BM_ToWString);

} // namespace
