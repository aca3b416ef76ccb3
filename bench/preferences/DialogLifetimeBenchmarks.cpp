// The "History Properties" dialog opened and closed over and over, as a user
// does through the properties action: what one cycle costs, and whether the
// heap grows with the number of cycles (it must not: each finished dialog is
// released with its handler).

#include "fakes/FakeApplication.h"
#include "fakes/FakeMessageService.h"
#include "fakes/LoadedModule.h"

#include "framework/IActionState.h"
#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"
#include "ui_RecentorPluginPreferencesForm.h"
#include "ui_RecentorPreferencesDialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <malloc.h>

#include <memory>
#include <stdexcept>

namespace {

TestFakes::FakeApplication& Application()
{
    static TestFakes::FakeApplication application;
    return application;
}

// The module stays loaded for the whole run: dialogs it built must never
// outlive its code.
class Module
{
public:
    Module() { module.KeepLoaded(); }

    Oru::IActionTarget& Target() const { return dynamic_cast<Oru::IActionTarget&>(*history); }

private:
    TestFakes::LoadedModule module{Application()};
    std::unique_ptr<Oru::IPlugin> history = module.Create(L"RecentorPlugin");
};

Module& LoadedModule()
{
    static Module module;
    return module;
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What a host's event loop does between two user actions: deliver what was
// posted (layout and update requests among it), then the deferred deletions.
// Without the first, posted events pile up and look like a leak.
void RunEventLoopOnce()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One cycle as the user makes it: the action opens the dialog, Cancel closes
// it.
void OpenAndCancel(QWidget& mainWindow)
{
    LoadedModule().Target().HandleAction(L"HistoryNodeProperties", false,
                                         boost::shared_ptr<Oru::IActionState>(), false);
    for (QDialog* dialog : mainWindow.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    RunEventLoopOnce();
}

void BM_PropertiesDialogCycle(benchmark::State& state)
{
    QWidget mainWindow;
    Application().Messages().mainWidget = &mainWindow;
    for (auto _ : state)
        OpenAndCancel(mainWindow);
    state.counters["dialogsLeft"] = static_cast<double>(
        mainWindow.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).size());
    Application().Messages().mainWidget = nullptr;
}
BENCHMARK(BM_PropertiesDialogCycle);

// The module's two forms on a plain dialog, shown and rejected: no host
// dialog class, no handler, no native page, no settings read.
void BM_PropertiesDialogCycleBaseline(benchmark::State& state)
{
    QWidget mainWindow;
    for (auto _ : state) {
        auto* dialog = new QDialog(&mainWindow);
        Ui::RecentorPreferencesDialog dialogForm;
        dialogForm.setupUi(dialog);
        Ui::RecentorPluginPreferencesForm pageForm;
        pageForm.setupUi(dialogForm.generalTab);
        dialog->show();
        dialogForm.cancelButton->click();
        delete dialog;
        RunEventLoopOnce();
    }
}
BENCHMARK(BM_PropertiesDialogCycleBaseline);

// Heap in use after N more cycles, against before them. A warm-up first
// fills Qt's own caches (fonts, styles, the native window pool), which are
// not the module's.
void BM_HeapGrowthOverCycles(benchmark::State& state)
{
    QWidget mainWindow;
    Application().Messages().mainWidget = &mainWindow;
    for (int i = 0; i < 200; ++i)
        OpenAndCancel(mainWindow);
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    for (auto _ : state) {
        for (std::int64_t i = 0; i < state.range(0); ++i)
            OpenAndCancel(mainWindow);
    }
    malloc_trim(0);
    const double growth = static_cast<double>(HeapInUse()) - static_cast<double>(before);
    state.counters["heapGrowthBytes"] = growth;
    state.counters["bytesPerCycle"] = growth / static_cast<double>(state.range(0));
    Application().Messages().mainWidget = nullptr;
}
BENCHMARK(BM_HeapGrowthOverCycles)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
