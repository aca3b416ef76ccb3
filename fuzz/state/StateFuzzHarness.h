#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace RecentorFuzz {

// Loads the module as a host does and drives the history plug-in through
// one restore, a refresh of all its actions and a save per input.
class StateFuzzHarness
{
public:
    explicit StateFuzzHarness(const std::string& modulePath);
    ~StateFuzzHarness();
    StateFuzzHarness(const StateFuzzHarness&) = delete;
    StateFuzzHarness& operator=(const StateFuzzHarness&) = delete;

    // Empty when the plug-in behaved, otherwise what went wrong.
    std::string Run(const std::uint8_t* data, std::size_t size);

private:
    struct Impl;
    boost::shared_ptr<Impl> impl;
};

} // namespace RecentorFuzz
