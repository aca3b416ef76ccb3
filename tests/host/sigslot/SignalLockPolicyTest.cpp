/*
 * Checks that a signal holds its lock policy while slots run and gives it up again however the
 * emission ends. The policy counts nesting and does not block, and each probe records the count on
 * entering its slot before doing what its table row asks. After the emission the count must be
 * back at zero, whether the slot returned or threw.
 */
#include "host/sigslot/sigslot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Counts how deeply the calling code holds the lock, the way a recursive
// mutex shared by a thread's signals and receivers would.
class CountingPolicy
{
public:
    void lock() { ++depth; }
    void unlock() { --depth; }

    // Static, so locks taken through different policy objects add up in a single count.
    static inline int depth = 0;
};

using LockedSignal = sigslot::signal3<int, const std::string&, bool, CountingPolicy>;

struct Thrown
{
};

// Records the lock depth its slot runs under and does one thing to the
// signal from inside the emission.
class LockProbe : public sigslot::has_slots<CountingPolicy>
{
public:
    enum class Action
    {
        Nothing,
        EmitAgain,
        DisconnectItself,
        Throw
    };

    LockProbe(LockedSignal* signal, Action action) : signal_(signal), action_(action) {}

    void OnSignal(int level, const std::string& text, bool flag)
    {
        depthsSeen.push_back(CountingPolicy::depth);
        // Only the outer emission, at level 0, emits again; the nested one arrives with level 1
        // and ends the recursion. The depths seen are therefore 1 and then 2.
        if (action_ == Action::EmitAgain && level == 0)
            signal_->emit(level + 1, text, flag);
        else if (action_ == Action::DisconnectItself)
            signal_->disconnect(this);
        else if (action_ == Action::Throw)
            throw Thrown{};
    }

    std::vector<int> depthsSeen;

private:
    LockedSignal* signal_;
    Action action_;
};

struct LockCase
{
    const char* name;
    LockProbe::Action action;
    // One entry for each expected slot call, in order.
    std::vector<int> depthsSeen;
};

std::ostream& operator<<(std::ostream& os, const LockCase& c)
{
    return os << c.name;
}

const LockCase kLockCases[] = {
    {"plainEmission", LockProbe::Action::Nothing, {1}},
    {"nestedEmission", LockProbe::Action::EmitAgain, {1, 2}},
    {"slotDisconnectsItself", LockProbe::Action::DisconnectItself, {1}},
    {"slotThrows", LockProbe::Action::Throw, {1}},
};

class SignalLockPolicy : public ::testing::TestWithParam<LockCase>
{
protected:
    // The count is static, so an imbalance left by one row would otherwise spill into the next.
    void SetUp() override { CountingPolicy::depth = 0; }
};

TEST_P(SignalLockPolicy, slotsRunUnderTheSignalsLockWhichIsReleasedAfterwards)
{
    const LockCase& row = GetParam();
    LockedSignal signal;
    LockProbe probe(&signal, row.action);
    signal.connect(&probe, &LockProbe::OnSignal);

    // Catches the exception here so that the lock count can be checked after unwinding; other
    // exception types still fail the test.
    const bool threw = [&signal] {
        try {
            signal.emit(0, "text", true);
            return false;
        } catch (const Thrown&) {
            return true;
        }
    }();

    EXPECT_EQ(threw, row.action == LockProbe::Action::Throw);
    EXPECT_EQ(probe.depthsSeen, row.depthsSeen);
    EXPECT_EQ(CountingPolicy::depth, 0);
}

INSTANTIATE_TEST_SUITE_P(Emission, SignalLockPolicy, ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
