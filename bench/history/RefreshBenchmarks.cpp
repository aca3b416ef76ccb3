// The menu refresh through the module and the reference host's own action
// adapter, against plain Qt doing the same visible work on the same ten
// QActions. tools/bench.sh pairs each figure with the floor its label names.

#include "BenchSetup.h"
#include "ShiftingHistoryStore.h"
#include "fakes/FakeActionState.h"

#include <benchmark/benchmark.h>

#include <QUrl>

#include <vector>

using namespace BenchSetup;

namespace {

struct ShownTexts
{
    QString text;
    QString path;
};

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
            lists[list][index] = {QStringLiteral("&%1 %2").arg(index + 1).arg(name), path};
        }
    }
    return lists;
}

void Show(QAction* action, const ShownTexts& texts)
{
    action->setVisible(true);
    action->setText(texts.text);
    action->setToolTip(texts.path);
    action->setStatusTip(texts.path);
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
    state.SetLabel("floor:BM_RefreshFloorPrebuilt target:1.3");
}
BENCHMARK(BM_RefreshTextsChanged);

// The menu shown again with nothing changed in between.
void BM_RefreshTextsUnchanged(benchmark::State& state)
{
    RefreshThroughModule(state, false);
    state.SetLabel("floor:BM_RefreshUnchangedFloor target:3");
}
BENCHMARK(BM_RefreshTextsUnchanged);

// The texts plain Qt shows for each document at each position of the
// shifting store, built up front.
using ShiftedTexts = std::vector<std::array<ShownTexts, EntryCount>>;

ShiftedTexts PrebuiltShiftedTexts()
{
    ShiftedTexts documents(ShiftingHistoryStore::DocumentCount);
    for (int document = 0; document < ShiftingHistoryStore::DocumentCount; ++document) {
        const QString path = QString::fromStdWString(ShiftingHistoryStore::DocumentPath(document));
        QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        for (int index = 0; index < EntryCount; ++index)
            documents[document][index] = {QStringLiteral("&%1 %2").arg(index + 1).arg(name), path};
    }
    return documents;
}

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
    state.SetLabel("floor:BM_RefreshAfterRecordFloor target:1.3");
}
BENCHMARK(BM_RefreshAfterRecord);

// Its floor: plain Qt setting the same shifted texts, every string built.
void BM_RefreshAfterRecordFloor(benchmark::State& state)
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
}
BENCHMARK(BM_RefreshAfterRecordFloor);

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
            Show(menu.actions[index],
                 {QLatin1Char('&') + QString::number(index + 1) + QLatin1Char(' ') + name,
                  entry.url.toLocalFile()});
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
