// The module's two hot paths, each against the bare Qt cost of showing the
// same ten menu entries: tools/bench.sh holds a benchmark without a baseline
// of its own against the executable's only one, BM_MenuRefreshBaseline.

#include "AlternatingHistoryStore.h"
#include "QActionState.h"
#include "fakes/FakeActionState.h"
#include "fakes/FakeApplication.h"
#include "fakes/FakeDispatcher.h"
#include "fakes/LoadedModule.h"

#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int EntryCount = 10;
constexpr int ActionCount = EntryCount + 1;

const std::array<std::wstring, ActionCount> actionIds = {
    L"ActionHistoryItem0", L"ActionHistoryItem1", L"ActionHistoryItem2",    L"ActionHistoryItem3",
    L"ActionHistoryItem4", L"ActionHistoryItem5", L"ActionHistoryItem6",    L"ActionHistoryItem7",
    L"ActionHistoryItem8", L"ActionHistoryItem9", L"HistoryNodeProperties",
};

// On a busy machine other work only ever adds time, so the fastest of the
// repetitions is the steadiest figure to compare.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_history";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

void RegisterHistoryStore(boost::shared_ptr<Persistence::IFileStore> store)
{
    Persistence::Resolver::Instance().Register(Common::URI("zentrova.history://", true),
                                               std::move(store));
}

Common::URI DocumentUri(const std::wstring& path)
{
    return Common::URIFromPath(Common::Path(path, std::wstring()));
}

// The recent-file actions and the properties action as a host keeps them:
// real actions in a menu that is not open.
struct HistoryMenu
{
    QMenu menu;
    std::vector<QAction*> actions;
    std::vector<boost::shared_ptr<Oru::IActionState>> states;

    HistoryMenu()
    {
        for (int index = 0; index < ActionCount; ++index) {
            actions.push_back(menu.addAction(QString()));
            states.push_back(boost::make_shared<QActionState>(actions.back()));
        }
    }
};

// The module loaded and a history plug-in connected to the dispatcher.
struct LoadedHistory
{
    boost::shared_ptr<TestFakes::FakeDispatcher> dispatcher =
        boost::make_shared<TestFakes::FakeDispatcher>();
    TestFakes::FakeApplication host{dispatcher};
    TestFakes::LoadedModule module{host};
    std::unique_ptr<Oru::IPlugin> plugin = module.Create(L"RecentorPlugin");

    ~LoadedHistory()
    {
        plugin.reset();
        RegisterHistoryStore(boost::make_shared<Persistence::HistoryStore>());
    }

    Oru::IActionTarget& Actions() const { return dynamic_cast<Oru::IActionTarget&>(*plugin); }
};

void BM_MenuRefresh(benchmark::State& state)
{
    EnsureApplication();
    const auto store = boost::make_shared<AlternatingHistoryStore>();
    RegisterHistoryStore(store);
    const LoadedHistory history;
    HistoryMenu menu;
    Oru::IActionTarget& actions = history.Actions();
    for (auto _ : state) {
        store->Flip();
        for (int index = 0; index < ActionCount; ++index)
            benchmark::DoNotOptimize(
                actions.HandleAction(actionIds[index], true, menu.states[index], false));
    }
    if (menu.actions[0]->text().isEmpty() || !menu.actions[9]->isVisible())
        state.SkipWithError("the refresh did not reach the actions");
}
BENCHMARK(BM_MenuRefresh)->ComputeStatistics("min", Fastest);

// What Qt itself costs for the same change: visibility, text and both tips
// of the ten entry actions, with every string already built.
void BM_MenuRefreshBaseline(benchmark::State& state)
{
    EnsureApplication();
    HistoryMenu menu;
    struct EntryTexts
    {
        QString text;
        QString path;
    };
    std::array<std::array<EntryTexts, EntryCount>, 2> lists;
    for (int list = 0; list < 2; ++list) {
        for (int index = 0; index < EntryCount; ++index) {
            const QString path =
                QString::fromStdWString(AlternatingHistoryStore::EntryPath(list, index));
            const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            lists[list][index] = {QStringLiteral("&%1 %2").arg(index + 1).arg(name), path};
        }
    }
    int current = 0;
    for (auto _ : state) {
        current = 1 - current;
        for (int index = 0; index < EntryCount; ++index) {
            QAction* action = menu.actions[index];
            const EntryTexts& texts = lists[current][index];
            action->setVisible(true);
            action->setText(texts.text);
            action->setToolTip(texts.path);
            action->setStatusTip(texts.path);
        }
    }
}
BENCHMARK(BM_MenuRefreshBaseline)->ComputeStatistics("min", Fastest);

// One announcement of the dispatcher, all the way into the store: the
// location test, the store lookup and the record. Two documents take turns
// so that each record moves an entry.
void BM_RecordedEmission(benchmark::State& state)
{
    const auto store = boost::make_shared<Persistence::HistoryStore>();
    store->SetMaxHistoryItems(EntryCount);
    for (int index = 0; index < EntryCount; ++index)
        store->RecordOpened(DocumentUri(AlternatingHistoryStore::EntryPath(0, index)), L"", false);
    RegisterHistoryStore(store);
    const LoadedHistory history;
    const Common::URI documents[2] = {
        DocumentUri(AlternatingHistoryStore::EntryPath(1, 0)),
        DocumentUri(AlternatingHistoryStore::EntryPath(1, 1)),
    };
    const std::wstring name = L"Draft";
    int current = 0;
    for (auto _ : state) {
        current = 1 - current;
        history.dispatcher->DocumentOpened(documents[current], name, false);
    }
    Common::NullLogContext log;
    if (store->GetRootNode(log)->GetChildren().front()->GetURI() != documents[current])
        state.SkipWithError("the emission was not recorded");
    // Its budget is a share of the bare-Qt refresh.
    state.SetLabel("baseline:BM_MenuRefreshBaseline");
}
BENCHMARK(BM_RecordedEmission)->ComputeStatistics("min", Fastest);

// Where a refresh's time goes beyond Qt's: the same refresh against action
// states that keep nothing (the module and the host libraries it calls) ...
void BM_MenuRefreshWithoutQt(benchmark::State& state)
{
    const auto store = boost::make_shared<AlternatingHistoryStore>();
    RegisterHistoryStore(store);
    const LoadedHistory history;
    std::vector<boost::shared_ptr<Oru::IActionState>> states;
    states.reserve(ActionCount);
    for (int index = 0; index < ActionCount; ++index)
        states.push_back(boost::make_shared<TestFakes::FakeActionState>());
    Oru::IActionTarget& actions = history.Actions();
    for (auto _ : state) {
        store->Flip();
        for (int index = 0; index < ActionCount; ++index)
            benchmark::DoNotOptimize(
                actions.HandleAction(actionIds[index], true, states[index], false));
    }
}
BENCHMARK(BM_MenuRefreshWithoutQt)->ComputeStatistics("min", Fastest);

// ... and the host's action-state adapter fed the finished wide texts: the
// baseline's Qt calls plus converting each text into a new QString.
void BM_MenuRefreshAdapterOnly(benchmark::State& state)
{
    EnsureApplication();
    HistoryMenu menu;
    std::array<std::array<std::pair<std::wstring, std::wstring>, EntryCount>, 2> lists;
    for (int list = 0; list < 2; ++list) {
        for (int index = 0; index < EntryCount; ++index) {
            const std::wstring path = AlternatingHistoryStore::EntryPath(list, index);
            const std::wstring name = path.substr(path.rfind(L'/') + 1);
            lists[list][index] = {L"&" + std::to_wstring(index + 1) + L" " + name, path};
        }
    }
    int current = 0;
    for (auto _ : state) {
        current = 1 - current;
        for (int index = 0; index < EntryCount; ++index) {
            Oru::IActionState& action = *menu.states[index];
            const auto& texts = lists[current][index];
            action.SetVisible(true);
            if (action.IsVisible()) {
                action.SetText(texts.first);
                action.SetToolTip(texts.second);
                action.SetStatusTip(texts.second);
            }
        }
    }
}
BENCHMARK(BM_MenuRefreshAdapterOnly)->ComputeStatistics("min", Fastest);

} // namespace
