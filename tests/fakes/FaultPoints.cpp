/*
 * Keeps one callable per operation name and runs it when that operation is entered.
 */
#include "fakes/FaultPoints.h"

namespace TestFakes {

void FaultPoints::FailOn(const std::string& operation, std::function<void()> raise)
{
    // Calling an empty std::function throws std::bad_function_call, so an empty one removes the
    // entry instead of being stored.
    if (raise)
        faults[operation] = std::move(raise);
    else
        faults.erase(operation);
}

void FaultPoints::Enter(const std::string& operation) const
{
    const auto fault = faults.find(operation);
    if (fault != faults.end())
        fault->second();
}

} // namespace TestFakes
