#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace TestFakes {
class FaultyStateData;
} // namespace TestFakes

namespace RecentorFuzz {

// One case decoded from fuzzer bytes: the history the store holds before the
// restore, and the state handed to RestoreState.
struct StateInput
{
    // A list this long stands for a state file that grew without bound.
    static constexpr std::size_t HugeListLength = 100000;

    static StateInput Decode(const std::uint8_t* data, std::size_t size);

    std::uint32_t storeMaximum = 4;
    std::uint32_t storeEntries = 0;
    boost::shared_ptr<TestFakes::FaultyStateData> state;
};

} // namespace RecentorFuzz
