/*
 * Times how long a sigslot signal takes to reach its receivers, with a plain virtual call as the
 * yardstick, and what connecting and leaving costs. The benchmarks share one receiver type, whose
 * slot folds its arguments into a sum that the optimizer has to keep.
 */
#include "host/sigslot/sigslot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Signal = sigslot::signal3<int, const std::string&, bool>;

class Listener
{
public:
    virtual ~Listener() = default;
    virtual void OnSignal(int number, const std::string& text, bool flag) = 0;
};

class Receiver : public Listener, public sigslot::has_slots<>
{
public:
    void OnSignal(int number, const std::string& text, bool flag) override
    {
        // With the arguments used below, 1, a text of 28 characters and true, one call adds 30.
        sum += number + static_cast<int>(text.size()) + (flag ? 1 : 0);
        benchmark::DoNotOptimize(sum);
    }
    int sum = 0;
};

const std::string kText = "file:///home/user/report.odt";

// Baseline: the cheapest way to reach one unknown receiver, a virtual call.
void BM_VirtualCallBaseline(benchmark::State& state)
{
    Receiver receiver;
    Listener* listener = &receiver;
    // Hides where the pointer came from; otherwise the compiler could see a Receiver and call
    // OnSignal directly.
    benchmark::DoNotOptimize(listener);
    for (auto _ : state)
        listener->OnSignal(1, kText, true);
}
BENCHMARK(BM_VirtualCallBaseline);

void BM_EmitToConnections(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Receiver>> receivers;
    // Declared after the receivers and so destroyed before them, while the objects it is connected
    // to still exist.
    Signal signal;
    for (std::size_t i = 0; i < count; ++i) {
        // Each receiver has its own allocation, so its address stays the same when the vector
        // grows.
        receivers.push_back(std::make_unique<Receiver>());
        signal.connect<Receiver>(receivers.back().get(), &Receiver::OnSignal);
    }
    for (auto _ : state)
        signal(1, kText, true);
    // One item is one slot call: 10 receivers and 1000 emissions count as 10000. With no receivers
    // the count is 0 and only the time per emission tells anything.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_EmitToConnections)->Arg(0)->Arg(1)->Arg(2)->Arg(10);

// The plug-in's life: connect to two signals at construction, leave at destruction.
void BM_ReceiverLifetimeOnTwoSignals(benchmark::State& state)
{
    Signal opened;
    Signal saved;
    for (auto _ : state) {
        // Built inside the loop so that its destruction is timed as well; both signals outlive it.
        Receiver receiver;
        opened.connect<Receiver>(&receiver, &Receiver::OnSignal);
        saved.connect<Receiver>(&receiver, &Receiver::OnSignal);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReceiverLifetimeOnTwoSignals);

} // namespace

BENCHMARK_MAIN();
