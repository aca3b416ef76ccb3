/*
 * Changes a signal from inside its own emission and checks who is still called. Each table row
 * arms one or two probes with a single-use action, emits once with the action firing and, if the
 * signal survives, emits again to see the settled state. The rows share these rules: a receiver
 * dropped before its turn is skipped, one connected during an emission waits for the next, and
 * destroying the signal ends the emissions under way. Between the two emissions, the links kept by
 * receivers and signal are compared.
 */
#include "Probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using sigslot_test::CallLog;
using sigslot_test::Probe;
using sigslot_test::Signal;

namespace {

// A signal with four receivers (ids 0 to 3, connected in order) that a row
// rearranges from inside an emission.
struct World
{
    CallLog log;
    std::unique_ptr<Signal> signal = std::make_unique<Signal>();
    // Declared last and so destroyed first: the probes go while the signal and the log they point
    // to still exist.
    std::vector<std::unique_ptr<Probe>> probes;

    World()
    {
        for (int i = 0; i < 4; ++i)
            addConnectedProbe();
    }

    // Returns null for a destroyed probe, whose entry stays in place so that later ids keep their
    // index.
    Probe* probe(int id) { return probes[static_cast<std::size_t>(id)].get(); }

    void addConnectedProbe()
    {
        // The size before insertion becomes the id, so id and index agree; the first probe added
        // by a row gets 4.
        probes.push_back(std::make_unique<Probe>(static_cast<int>(probes.size()), &log));
        signal->connect(probes.back().get(), &Probe::OnSignal);
    }

    void emit() { signal->emit(7, "text", true); }

    void destroyProbe(int id) { probes[static_cast<std::size_t>(id)].reset(); }
};

struct ReentrancyCase
{
    const char* name;
    void (*arrange)(World&);
    // Ids in the order of the calls, with those of a nested emission placed where it ran.
    CallLog firstEmission;
    // Empty when the signal does not survive the first emission.
    CallLog secondEmission;
};

std::ostream& operator<<(std::ostream& os, const ReentrancyCase& c)
{
    return os << c.name;
}

const ReentrancyCase kCases[] = {
    {"slotDisconnectsItself",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.signal->disconnect(w.probe(1)); }); },
     {0, 1, 2, 3},
     {0, 2, 3}},
    {"slotDisconnectsLaterReceiver",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.signal->disconnect(w.probe(2)); }); },
     {0, 1, 3},
     {0, 1, 3}},
    {"slotDisconnectsEarlierReceiver",
     [](World& w) { w.probe(2)->RunOnNextCall([&w] { w.signal->disconnect(w.probe(0)); }); },
     {0, 1, 2, 3},
     {1, 2, 3}},
    {"slotConnectsNewReceiver",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.addConnectedProbe(); }); },
     {0, 1, 2, 3},
     {0, 1, 2, 3, 4}},
    {"slotConnectsAndDropsNewReceiver",
     [](World& w) {
         w.probe(1)->RunOnNextCall([&w] { w.addConnectedProbe(); });
         // Receiver 4 comes and goes within one emission, so it must show up in neither log.
         w.probe(2)->RunOnNextCall([&w] { w.destroyProbe(4); });
     },
     {0, 1, 2, 3},
     {0, 1, 2, 3}},
    {"slotReconnectsItself",
     [](World& w) {
         w.probe(1)->RunOnNextCall([&w] {
             w.signal->disconnect(w.probe(1));
             // The new connection goes to the end and counts as new, so probe 1 is not called a
             // second time in this emission and comes last in the next.
             w.signal->connect(w.probe(1), &Probe::OnSignal);
         });
     },
     {0, 1, 2, 3},
     {0, 2, 3, 1}},
    {"slotDestroysItsOwnReceiver",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.destroyProbe(1); }); },
     {0, 1, 2, 3},
     {0, 2, 3}},
    {"slotDestroysLaterReceiver",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.destroyProbe(2); }); },
     {0, 1, 3},
     {0, 1, 3}},
    {"slotDestroysEveryReceiver",
     [](World& w) {
         w.probe(0)->RunOnNextCall([&w] {
             // The probe whose slot is running goes last. The loop can carry on because the probe
             // moved its action into a local before calling it.
             for (int id = 3; id >= 0; --id)
                 w.destroyProbe(id);
         });
     },
     {0},
     {}},
    {"receiverDisconnectsFromAllSignals",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.probe(1)->disconnect_all(); }); },
     {0, 1, 2, 3},
     {0, 2, 3}},
    {"slotDisconnectsEveryone",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.signal->disconnect_all(); }); },
     {0, 1},
     {}},
    {"slotDestroysSignal",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.signal.reset(); }); },
     {0, 1},
     {}},
    {"slotEmitsAgain",
     [](World& w) { w.probe(1)->RunOnNextCall([&w] { w.emit(); }); },
     {0, 1, 0, 1, 2, 3, 2, 3},
     {0, 1, 2, 3}},
    {"nestedEmissionDisconnectsReceiver",
     [](World& w) {
         // The outer emission calls 0 and 1, the nested one calls 0, 1 and 2, and there 3 is
         // dropped. Back outside only 2 remains, which gives 0, 1, 0, 1, 2, 2.
         w.probe(1)->RunOnNextCall([&w] { w.emit(); });
         w.probe(2)->RunOnNextCall([&w] { w.signal->disconnect(w.probe(3)); });
     },
     {0, 1, 0, 1, 2, 2},
     {0, 1, 2}},
    {"nestedEmissionDisconnectsEarlierReceiver",
     [](World& w) {
         w.probe(1)->RunOnNextCall([&w] { w.emit(); });
         // Removes an entry that both emissions have already passed; the outer one must still
         // resume at 2 without skipping or repeating a receiver.
         w.probe(2)->RunOnNextCall([&w] { w.signal->disconnect(w.probe(0)); });
     },
     {0, 1, 0, 1, 2, 3, 2, 3},
     {1, 2, 3}},
    {"nestedEmissionConnectsReceiver",
     [](World& w) {
         w.probe(1)->RunOnNextCall([&w] { w.emit(); });
         // Added during the nested emission, receiver 4 must also stay out of the outer one, which
         // has not yet finished.
         w.probe(2)->RunOnNextCall([&w] { w.addConnectedProbe(); });
     },
     {0, 1, 0, 1, 2, 3, 2, 3},
     {0, 1, 2, 3, 4}},
    {"nestedEmissionDestroysSignal",
     [](World& w) {
         w.probe(1)->RunOnNextCall([&w] { w.emit(); });
         // Both emissions have to notice that the signal is gone: neither the nested nor the outer
         // one calls anybody after this.
         w.probe(2)->RunOnNextCall([&w] { w.signal.reset(); });
     },
     {0, 1, 0, 1, 2},
     {}},
};

class SignalReentrancy : public ::testing::TestWithParam<ReentrancyCase>
{
};

TEST_P(SignalReentrancy, callsExactlyTheReceiversConnectedAtTheirTurn)
{
    const ReentrancyCase& row = GetParam();
    World world;
    row.arrange(world);

    world.emit();
    EXPECT_EQ(world.log, row.firstEmission);

    // Each side's bookkeeping must agree with the other's afterwards.
    for (const auto& probe : world.probes) {
        if (!probe)
            continue;
        // Without a signal a receiver must report no senders, so a destroyed signal counts as not
        // connected.
        const bool connected = world.signal && world.signal->connected(probe.get());
        EXPECT_EQ(probe->sender_count(), connected ? 1U : 0U) << "probe " << probe->id();
    }

    if (!world.signal) {
        EXPECT_TRUE(row.secondEmission.empty());
        return;
    }
    // Every connected receiver is called once in the second emission, the actions being used up,
    // so the length of its log is also the connection count.
    EXPECT_EQ(world.signal->connection_count(), row.secondEmission.size());
    world.log.clear();
    world.emit();
    EXPECT_EQ(world.log, row.secondEmission);
}

INSTANTIATE_TEST_SUITE_P(DuringEmission, SignalReentrancy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReentrancyCase>& info) {
                             return std::string(info.param.name);
                         });

struct Thrown
{
};

TEST(SignalReentrancy, throwingSlotLeavesSignalUsable)
{
    World world;
    world.probe(1)->RunOnNextCall([&world] {
        // Disconnects before throwing, so the signal has a dropped receiver to deal with while the
        // emission unwinds.
        world.signal->disconnect(world.probe(1));
        throw Thrown{};
    });

    EXPECT_THROW(world.emit(), Thrown);
    EXPECT_EQ(world.log, (CallLog{0, 1}));

    // The emission that unwound must not leave the signal believing it still runs.
    world.log.clear();
    world.destroyProbe(2);
    world.emit();
    EXPECT_EQ(world.log, (CallLog{0, 3}));
    // Of four receivers, 1 was disconnected and 2 destroyed, so exactly two connections may
    // remain.
    EXPECT_EQ(world.signal->connection_count(), 2U);
}

} // namespace
