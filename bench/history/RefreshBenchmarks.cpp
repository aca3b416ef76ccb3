// The menu refresh through the module and the host kit's action adapter,
// against plain Qt doing the same visible work on the same ten QActions,
// and against the least an action target can do through the host's
// interfaces. tools/bench.sh pairs each figure with the floors its label
// names.

#include "BenchSetup.h"
#include "ContractActionTarget.h"
#include "ShiftingHistoryStore.h"
#include "fakes/FakeActionState.h"

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QUrl>

#include <algorithm>
#include <vector>

using namespace BenchSetup;

namespace {

using ShownLists = std::array<std::array<ShownTexts, EntryCount>, 2>;

// The texts the module's refresh shows for both lists of the alternating
// store, built up front in plain Qt.
ShownLists PrebuiltTexts()
{
    ShownLists lists;
    for (int list = 0; list < 2; ++list) {
        for (int index = 0; index < EntryCount; ++index) {
            const QString path =
                QString::fromStdWString(AlternatingHistoryStore::EntryPath(list, index));
            QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            lists[list][index] = {MenuPrefix(index) + name, path};
        }
    }
    return lists;
}

// The eleven updates a host makes when its menu is about to show.
void RefreshThrough(Oru::IActionTarget& target,
                    const std::vector<boost::shared_ptr<Oru::IActionState>>& states)
{
    for (int index = 0; index < ActionCount; ++index)
        benchmark::DoNotOptimize(target.HandleAction(actionIds[index], true, states[index], false));
}

void RequireShown(benchmark::State& state, const HistoryMenu& menu)
{
    if (menu.actions[0]->text().isEmpty() || !menu.actions[9]->isVisible() ||
        menu.actions[9]->toolTip().isEmpty())
        state.SkipWithError("the refresh did not reach the actions");
}

template <typename Menu = HistoryMenu>
void RefreshThroughModule(benchmark::State& state, bool changeTexts)
{
    const auto store = boost::make_shared<AlternatingHistoryStore>();
    RegisterHistoryStore(store);
    const LoadedHistory history;
    Menu menu;
    for (auto _ : state) {
        if (changeTexts)
            store->Flip();
        history.Refresh(menu.states);
    }
    RequireShown(state, menu);
}

// Every entry's text and paths differ from the last refresh, alternating
// between two lists.
void BM_RefreshTextsChanged(benchmark::State& state)
{
    RefreshThroughModule(state, true);
    state.SetLabel("floor:BM_RefreshFloorPrebuilt target:1.3 "
                   "contract:BM_RefreshTextsChangedContractFloor contract_target:1.3");
}
BENCHMARK(BM_RefreshTextsChanged);

// The menu shown again with nothing changed in between.
void BM_RefreshTextsUnchanged(benchmark::State& state)
{
    RefreshThroughModule(state, false);
    state.SetLabel("floor:BM_RefreshUnchangedFloor target:3 "
                   "contract:BM_RefreshUnchangedContractFloor contract_target:1.3");
}
BENCHMARK(BM_RefreshTextsUnchanged);

// What a user sees after recording a document: one new entry at the front,
// and every other entry where the one above it was.
void BM_RefreshAfterRecord(benchmark::State& state)
{
    const auto store = boost::make_shared<ShiftingHistoryStore>();
    RegisterHistoryStore(store);
    const LoadedHistory history;
    HistoryMenu menu;
    for (auto _ : state) {
        store->Record();
        history.Refresh(menu.states);
    }
    RequireShown(state, menu);
    state.SetLabel("floor:BM_RefreshAfterRecordFloor target:1.3 "
                   "contract:BM_RefreshAfterRecordContractFloor contract_target:1.3");
}
BENCHMARK(BM_RefreshAfterRecord);

// A plain Qt host's recent-file menu: its own list of QUrls, and for each
// entry the path and the name as shown, elided and escaped once when the
// entry is recorded.
class PlainRecentMenu
{
public:
    PlainRecentMenu()
    {
        for (int document = 0; document < ShiftingHistoryStore::DocumentCount; ++document)
            documents.push_back(QUrl::fromLocalFile(
                QString::fromStdWString(ShiftingHistoryStore::DocumentPath(document))));
        for (int index = 0; index < EntryCount; ++index)
            prefixes[index] = MenuPrefix(index);
        for (int index = EntryCount - 1; index >= 0; --index)
            Record(ShiftingHistoryStore::DocumentAt(0, index));
    }

    // The document goes in front and the others move down one place.
    void Record(int document, const QFont& font)
    {
        const QUrl& url = documents[document];
        const QFontMetrics metrics(font);
        QString name = metrics.elidedText(url.fileName(), Qt::ElideMiddle,
                                          metrics.averageCharWidth() * MenuTextWidth);
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        std::rotate(entries.rbegin(), entries.rbegin() + 1, entries.rend());
        entries.front() = {std::move(name), url.toLocalFile()};
    }

    // The texts of the ten entries in their current places.
    const ContractActionTarget::Texts& Texts()
    {
        for (int index = 0; index < EntryCount; ++index)
            texts[index] = {prefixes[index] + entries[index].text, entries[index].path};
        return texts;
    }

private:
    static constexpr int MenuTextWidth = 60;

    void Record(int document) { Record(document, QFont()); }

    std::vector<QUrl> documents;
    std::array<QString, EntryCount> prefixes;
    // The name as shown, without its number, and the path.
    std::array<ShownTexts, EntryCount> entries;
    ContractActionTarget::Texts texts;
};

// Its plain floor: the new entry's texts built and elided, the other nine
// renumbered one place down, the same setters.
void BM_RefreshAfterRecordFloor(benchmark::State& state)
{
    HistoryMenu menu;
    PlainRecentMenu recent;
    int recorded = 0;
    for (auto _ : state) {
        recorded = (recorded + 1) % ShiftingHistoryStore::DocumentCount;
        recent.Record(recorded, menu.actions[0]->font());
        const ContractActionTarget::Texts& texts = recent.Texts();
        for (int index = 0; index < EntryCount; ++index)
            Show(menu.actions[index], texts[index]);
    }
    RequireShown(state, menu);
}
BENCHMARK(BM_RefreshAfterRecordFloor);

// The same plain texts through the eleven updates as the host's interfaces
// fix them, on the same store.
void BM_RefreshAfterRecordContractFloor(benchmark::State& state)
{
    const auto store = boost::make_shared<ShiftingHistoryStore>();
    RegisterHistoryStore(store);
    DirectHistoryMenu menu;
    PlainRecentMenu recent;
    ContractActionTarget target;
    int recorded = 0;
    for (auto _ : state) {
        recorded = (recorded + 1) % ShiftingHistoryStore::DocumentCount;
        store->Record();
        recent.Record(recorded, menu.actions[0]->font());
        target.Show(recent.Texts());
        RefreshThrough(target, menu.states);
    }
    RequireShown(state, menu);
    RegisterHistoryStore(boost::make_shared<Persistence::HistoryStore>());
}
BENCHMARK(BM_RefreshAfterRecordContractFloor);

// The texts plain Qt shows for each document at each position of the
// shifting store, built up front: the setters' share of a refresh after a
// record.
using ShiftedTexts = std::vector<std::array<ShownTexts, EntryCount>>;

ShiftedTexts PrebuiltShiftedTexts()
{
    ShiftedTexts documents(ShiftingHistoryStore::DocumentCount);
    for (int document = 0; document < ShiftingHistoryStore::DocumentCount; ++document) {
        const QString path = QString::fromStdWString(ShiftingHistoryStore::DocumentPath(document));
        QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        for (int index = 0; index < EntryCount; ++index)
            documents[document][index] = {MenuPrefix(index) + name, path};
    }
    return documents;
}

void BM_RefreshAfterRecordPrebuilt(benchmark::State& state)
{
    HistoryMenu menu;
    const ShiftedTexts documents = PrebuiltShiftedTexts();
    int recorded = 0;
    for (auto _ : state) {
        recorded = (recorded + 1) % ShiftingHistoryStore::DocumentCount;
        for (int index = 0; index < EntryCount; ++index)
            Show(menu.actions[index],
                 documents[ShiftingHistoryStore::DocumentAt(recorded, index)][index]);
    }
    RequireShown(state, menu);
    state.SetLabel("floor:BM_RefreshAfterRecordFloor");
}
BENCHMARK(BM_RefreshAfterRecordPrebuilt);

// The same two refreshes for a host without the Qt extension: the module
// hands wide texts to the same adapter.
void BM_RefreshTextsChangedWide(benchmark::State& state)
{
    RefreshThroughModule<WideHistoryMenu>(state, true);
    state.SetLabel("floor:BM_RefreshFloorPrebuilt");
}
BENCHMARK(BM_RefreshTextsChangedWide);

void BM_RefreshTextsUnchangedWide(benchmark::State& state)
{
    RefreshThroughModule<WideHistoryMenu>(state, false);
    state.SetLabel("floor:BM_RefreshUnchangedFloor");
}
BENCHMARK(BM_RefreshTextsUnchangedWide);

// Floor (a): Qt's own work for the change, every string already built.
void BM_RefreshFloorPrebuilt(benchmark::State& state)
{
    HistoryMenu menu;
    const ShownLists lists = PrebuiltTexts();
    int current = 0;
    for (auto _ : state) {
        current = 1 - current;
        for (int index = 0; index < EntryCount; ++index)
            Show(menu.actions[index], lists[current][index]);
    }
    RequireShown(state, menu);
}
BENCHMARK(BM_RefreshFloorPrebuilt);

// Floor (b): a plain Qt host that builds "&N name" and the local path from
// its own list of QUrls at each refresh.
void BM_RefreshFloorBuilt(benchmark::State& state)
{
    HistoryMenu menu;
    struct Entry
    {
        QUrl url;
        QString name;
    };
    std::array<std::array<Entry, EntryCount>, 2> lists;
    for (int list = 0; list < 2; ++list) {
        for (int index = 0; index < EntryCount; ++index) {
            const QUrl url = QUrl::fromLocalFile(
                QString::fromStdWString(AlternatingHistoryStore::EntryPath(list, index)));
            lists[list][index] = {url, url.fileName()};
        }
    }
    int current = 0;
    for (auto _ : state) {
        current = 1 - current;
        for (int index = 0; index < EntryCount; ++index) {
            const Entry& entry = lists[current][index];
            QString name = entry.name;
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            Show(menu.actions[index], {MenuPrefix(index) + name, entry.url.toLocalFile()});
        }
    }
    RequireShown(state, menu);
    state.SetLabel("floor:BM_RefreshFloorPrebuilt");
}
BENCHMARK(BM_RefreshFloorBuilt);

// The floor of an unchanged refresh: Qt's setters given what they hold.
void BM_RefreshUnchangedFloor(benchmark::State& state)
{
    HistoryMenu menu;
    const ShownLists lists = PrebuiltTexts();
    for (auto _ : state) {
        for (int index = 0; index < EntryCount; ++index)
            Show(menu.actions[index], lists[0][index]);
    }
    RequireShown(state, menu);
}
BENCHMARK(BM_RefreshUnchangedFloor);

// The prebuilt texts through the eleven updates as the host's interfaces fix
// them: the two lists in turn, or the first one again and again.
void RefreshPrebuiltThroughContract(benchmark::State& state, bool changeTexts)
{
    const auto store = boost::make_shared<AlternatingHistoryStore>();
    RegisterHistoryStore(store);
    DirectHistoryMenu menu;
    ContractActionTarget target;
    const ShownLists lists = PrebuiltTexts();
    int current = 0;
    for (auto _ : state) {
        if (changeTexts) {
            current = 1 - current;
            store->Flip();
        }
        target.Show(lists[current]);
        RefreshThrough(target, menu.states);
    }
    RequireShown(state, menu);
    RegisterHistoryStore(boost::make_shared<Persistence::HistoryStore>());
}

void BM_RefreshTextsChangedContractFloor(benchmark::State& state)
{
    RefreshPrebuiltThroughContract(state, true);
}
BENCHMARK(BM_RefreshTextsChangedContractFloor);

void BM_RefreshUnchangedContractFloor(benchmark::State& state)
{
    RefreshPrebuiltThroughContract(state, false);
}
BENCHMARK(BM_RefreshUnchangedContractFloor);

// Where a changed refresh's time goes beyond Qt's: the module and the host
// libraries it calls, against plain action states.
void BM_RefreshWithoutQt(benchmark::State& state)
{
    const auto store = boost::make_shared<AlternatingHistoryStore>();
    RegisterHistoryStore(store);
    const LoadedHistory history;
    std::vector<boost::shared_ptr<Oru::IActionState>> states;
    for (int index = 0; index < ActionCount; ++index)
        states.push_back(boost::make_shared<TestFakes::FakeActionState>());
    for (auto _ : state) {
        store->Flip();
        history.Refresh(states);
    }
}
BENCHMARK(BM_RefreshWithoutQt);

} // namespace
