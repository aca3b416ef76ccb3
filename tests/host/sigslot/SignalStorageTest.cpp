/*
 * Checks that a long-lived signal gives back the storage of connections that are gone. One
 * receiver connects once, then a table row's cycle drops and remakes that connection thousands of
 * times, either from outside or from within the slot while the signal is emitting. The test
 * compares the malloc total before and after the long run, so it can run only where the allocator
 * reports figures.
 */
#include "Probe.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <ostream>
#include <string>

using sigslot_test::Signal;

namespace {

// Everything the process holds from malloc, in the heap and in mappings.
std::size_t BytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A receiver that comes and goes the way a host's listeners do, over and
// over on one long-lived signal.
class ChurningReceiver : public sigslot::has_slots<>
{
public:
    enum class OnCall
    {
        Nothing,
        ReconnectsItself,
        ReconnectsAfterDisconnectingEveryone
    };

    ChurningReceiver(Signal* signal, OnCall onCall) : signal_(signal), onCall_(onCall) {}

    void Connect() { signal_->connect(this, &ChurningReceiver::OnSignal); }

    void OnSignal(int, const std::string&, bool)
    {
        // Both disconnects happen while the signal is still calling this slot, so the emission
        // loses its current connection and gains a new one before the call returns.
        if (onCall_ == OnCall::ReconnectsItself)
            signal_->disconnect(this);
        else if (onCall_ == OnCall::ReconnectsAfterDisconnectingEveryone)
            signal_->disconnect_all();
        else
            return;
        Connect();
    }

private:
    Signal* signal_;
    OnCall onCall_;
};

struct ChurnCase
{
    const char* name;
    ChurningReceiver::OnCall onCall;
    void (*cycle)(Signal&, ChurningReceiver&);
};

std::ostream& operator<<(std::ostream& os, const ChurnCase& c)
{
    return os << c.name;
}

const ChurnCase kChurnCases[] = {
    {"disconnectedFromAllAndReconnected", ChurningReceiver::OnCall::Nothing,
     [](Signal& signal, ChurningReceiver& receiver) {
         signal.disconnect_all();
         receiver.Connect();
     }},
    {"slotReconnectsItself", ChurningReceiver::OnCall::ReconnectsItself,
     [](Signal& signal, ChurningReceiver&) { signal(1, "", false); }},
    {"slotDisconnectsEveryoneAndReconnects",
     ChurningReceiver::OnCall::ReconnectsAfterDisconnectingEveryone,
     [](Signal& signal, ChurningReceiver&) { signal(1, "", false); }},
};

class SignalStorage : public ::testing::TestWithParam<ChurnCase>
{
protected:
    void SetUp() override
    {
        // Without the skip, the final comparison would read 0 <= 4096 and pass without measuring
        // anything.
        if (BytesInUse() == 0)
            GTEST_SKIP() << "the allocator keeps no statistics (as under the sanitizers)";
    }
};

TEST_P(SignalStorage, keepsNoTraceOfConnectionsThatAreGone)
{
    const ChurnCase& row = GetParam();
    Signal signal;
    ChurningReceiver receiver(&signal, row.onCall);
    receiver.Connect();

    // The first hundred cycles let one-time allocations and spare capacity settle, so the baseline
    // leaves only growth per cycle to be seen.
    for (int i = 0; i < 100; ++i)
        row.cycle(signal, receiver);
    const std::size_t settled = BytesInUse();
    for (int i = 0; i < 10000; ++i)
        row.cycle(signal, receiver);

    // Ten thousand lingering connections would take hundreds of kilobytes.
    EXPECT_LE(BytesInUse(), settled + 4096);
    // A cycle that lost the connection or doubled it would show here as a count other than 1.
    EXPECT_EQ(signal.connection_count(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Churn, SignalStorage, ::testing::ValuesIn(kChurnCases),
                         [](const ::testing::TestParamInfo<ChurnCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
