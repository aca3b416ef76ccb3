// One announcement of the dispatcher all the way into the store (location
// test, store lookup, record), against moving or inserting a Qt string in a
// plain ten-entry list.

#include "BenchSetup.h"
#include "ContractRecorder.h"

#include "host/Common/NullLogContext.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/HistoryStore.h"

#include <benchmark/benchmark.h>

#include <QStringList>

using namespace BenchSetup;

namespace {

boost::shared_ptr<Persistence::HistoryStore> StoreWithTenEntries()
{
    const auto store = boost::make_shared<Persistence::HistoryStore>();
    store->SetMaxHistoryItems(EntryCount);
    for (int index = 0; index < EntryCount; ++index)
        store->RecordOpened(DocumentUri(AlternatingHistoryStore::EntryPath(0, index)), L"", false);
    RegisterHistoryStore(store);
    return store;
}

std::vector<Common::URI> Documents(int count)
{
    std::vector<Common::URI> documents;
    for (int index = 0; index < count; ++index)
        documents.push_back(DocumentUri(AlternatingHistoryStore::EntryPath(1, index)));
    return documents;
}

// Records `documents` in turn; with two of them every record is a repeat,
// with one more than the store holds every record is new.
void RecordInTurn(benchmark::State& state, const std::vector<Common::URI>& documents)
{
    const auto store = StoreWithTenEntries();
    const LoadedHistory history;
    const std::wstring name = L"Draft";
    std::size_t current = 0;
    for (auto _ : state) {
        current = (current + 1) % documents.size();
        history.dispatcher->DocumentOpened(documents[current], name, false);
    }
    Common::NullLogContext log;
    if (store->GetRootNode(log)->GetChildren().front()->GetURI() != documents[current])
        state.SkipWithError("the emission was not recorded");
}

void BM_RecordRepeat(benchmark::State& state)
{
    RecordInTurn(state, Documents(2));
    state.SetLabel("floor:BM_RecordRepeatFloor target:8 "
                   "contract:BM_RecordRepeatContractFloor contract_target:1.3");
}
BENCHMARK(BM_RecordRepeat);

void BM_RecordNew(benchmark::State& state)
{
    RecordInTurn(state, Documents(EntryCount + 1));
    state.SetLabel("floor:BM_RecordNewFloor target:8 "
                   "contract:BM_RecordNewContractFloor contract_target:1.3");
}
BENCHMARK(BM_RecordNew);

// The same announcements to a receiver that makes only the calls the host's
// interfaces fix, into the same store.
void RecordInTurnThroughContract(benchmark::State& state, const std::vector<Common::URI>& documents)
{
    const auto store = StoreWithTenEntries();
    const auto dispatcher = boost::make_shared<TestFakes::FakeDispatcher>();
    TestFakes::FakeApplication host{dispatcher};
    const ContractRecorder recorder(host, *dispatcher);
    const std::wstring name = L"Draft";
    std::size_t current = 0;
    for (auto _ : state) {
        current = (current + 1) % documents.size();
        dispatcher->DocumentOpened(documents[current], name, false);
    }
    Common::NullLogContext log;
    if (store->GetRootNode(log)->GetChildren().front()->GetURI() != documents[current])
        state.SkipWithError("the emission was not recorded");
    RegisterHistoryStore(boost::make_shared<Persistence::HistoryStore>());
}

void BM_RecordRepeatContractFloor(benchmark::State& state)
{
    RecordInTurnThroughContract(state, Documents(2));
}
BENCHMARK(BM_RecordRepeatContractFloor);

void BM_RecordNewContractFloor(benchmark::State& state)
{
    RecordInTurnThroughContract(state, Documents(EntryCount + 1));
}
BENCHMARK(BM_RecordNewContractFloor);

QStringList TenPaths()
{
    QStringList list;
    for (int index = 0; index < EntryCount; ++index)
        list.append(QString::fromStdWString(AlternatingHistoryStore::EntryPath(0, index)));
    return list;
}

QStringList OtherPaths(int count)
{
    QStringList paths;
    for (int index = 0; index < count; ++index)
        paths.append(QString::fromStdWString(AlternatingHistoryStore::EntryPath(1, index)));
    return paths;
}

// The same work plainly: find the document, move it to the front, or put it
// in front and drop the oldest.
void RecordInPlainList(benchmark::State& state, const QStringList& documents)
{
    QStringList list = TenPaths();
    int current = 0;
    for (auto _ : state) {
        current = (current + 1) % documents.size();
        const QString& document = documents[current];
        const int found = list.indexOf(document);
        if (found >= 0) {
            list.move(found, 0);
        } else {
            list.prepend(document);
            list.removeLast();
        }
        benchmark::DoNotOptimize(list.constFirst().constData());
    }
}

void BM_RecordRepeatFloor(benchmark::State& state)
{
    RecordInPlainList(state, OtherPaths(2));
}
BENCHMARK(BM_RecordRepeatFloor);

void BM_RecordNewFloor(benchmark::State& state)
{
    RecordInPlainList(state, OtherPaths(EntryCount + 1));
}
BENCHMARK(BM_RecordNewFloor);

} // namespace
