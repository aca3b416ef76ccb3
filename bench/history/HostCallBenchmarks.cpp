// The host calls one menu refresh, record or save makes, each alone, to see
// where the module's share goes; the core library's conversions are held
// against the same work done by QUrl, QString and std::filesystem.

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

#include <QString>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times single host calls: URI to path, string widening and the sub-path test, two of them beside
// Qt and one beside std::filesystem, plus the lookup of the history location. Source URIs and path
// strings are prepared before each timing loop, and results pass through DoNotOptimize so that the
// compiler cannot drop the work. The resolver is a process-wide singleton, so what one benchmark
// registers there is still in place for the next.
const Common::URI& HistoryUri()
{
    // Built on the first call only; the lookup loops call this on every iteration and then pay for
    // a reference, not for parsing a URI.
    static const Common::URI uri(Persistence::HistoryStoreUri, true);
    return uri;
}

// Feeds both halves of a pair, so that they convert the same ten inputs: list 1 for the path
// benchmarks, list 0 for the widening ones.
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
    // One iteration converts all ten URIs, so 1000 iterations count as 10000 items and the
    // reported rate is per URI, while the reported time is per ten.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(uris.size()));
    state.SetLabel("floor:BM_PathFromURIByQUrl");
}
BENCHMARK(BM_PathFromURI);

// The same paths through Qt: strict parsing, then the local file.
void BM_PathFromURIByQUrl(benchmark::State& state)
{
    const std::vector<Common::URI> uris = EntryUris(1);
    for (auto _ : state) {
        // The URI's text and its QString are made inside the loop, so their cost is part of the Qt
        // figure.
        for (const Common::URI& uri : uris)
            benchmark::DoNotOptimize(QUrl(QString::fromStdString(uri.toString()), QUrl::StrictMode)
                                         .toLocalFile()
                                         .toStdWString());
    }
}
BENCHMARK(BM_PathFromURIByQUrl);

// A path beyond ASCII takes the UTF-8 decoder.
void BM_PathFromURIUnicode(benchmark::State& state)
{
    // One URI per iteration, so its time compares with a tenth of BM_PathFromURI's.
    const Common::URI uri = Common::URIFromPath(
        Common::Path(L"/home/ana/Dokumente/Bericht \u00fcber M\u00e4rz.odt", std::wstring()));
    for (auto _ : state)
        benchmark::DoNotOptimize(Common::PathFromURI(uri));
}
BENCHMARK(BM_PathFromURIUnicode);

// Registers no store itself, so it runs against whatever the resolver holds at that moment.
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
    // Has to precede the loop, so that the history URI leads to the fixed benchmark entries.
    Persistence::Resolver::Instance().Register(HistoryUri(),
                                               boost::make_shared<AlternatingHistoryStore>());
    Persistence::FileStoreManager& manager = Persistence::FileStoreManager::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.GetDirectoryNode(HistoryUri(), log, 0x71));
    // Puts a new HistoryStore in place of the benchmark's, so that later users of the resolver do
    // not meet the alternating entries.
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
    state.SetLabel("floor:BM_ToWStringByQString");
}
BENCHMARK(BM_ToWString);

void BM_ToWStringByQString(benchmark::State& state)
{
    const std::vector<Common::URI> uris = EntryUris(0);
    for (auto _ : state) {
        for (const Common::URI& uri : uris)
            benchmark::DoNotOptimize(QString::fromStdString(uri.toString()).toStdWString());
    }
}
BENCHMARK(BM_ToWStringByQString);

// The excluded-location test of every recorded document.
void BM_IsSubPathOf(benchmark::State& state)
{
    // Both Path objects exist before the loop; the std::filesystem counterpart builds and
    // normalises its paths on each iteration.
    const Common::Path document(AlternatingHistoryStore::EntryPath(1, 3), std::wstring());
    const Common::Path location(L"/var/lib/zentrova/templates", std::wstring());
    for (auto _ : state)
        benchmark::DoNotOptimize(document.IsSubPathOf(location));
    state.SetLabel("floor:BM_IsSubPathOfByFilesystem");
}
BENCHMARK(BM_IsSubPathOf);

// Component-wise with std::filesystem: both paths normalised, then compared.
void BM_IsSubPathOfByFilesystem(benchmark::State& state)
{
    const std::wstring document = AlternatingHistoryStore::EntryPath(1, 3);
    const std::wstring location = L"/var/lib/zentrova/templates";
    for (auto _ : state) {
        const std::filesystem::path inner = std::filesystem::path(document).lexically_normal();
        const std::filesystem::path outer = std::filesystem::path(location).lexically_normal();
        // True when every component of the location was matched. The location has five, counting
        // the root: a document in "templates" passes all five, one in "templates-old" stops at the
        // fifth. Passing both end iterators keeps a shorter document path from being read past its
        // end.
        const auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
        benchmark::DoNotOptimize(mismatch.first == outer.end());
    }
}
BENCHMARK(BM_IsSubPathOfByFilesystem);

} // namespace
