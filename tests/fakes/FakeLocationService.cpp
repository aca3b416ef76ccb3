#include "fakes/FakeLocationService.h"

namespace TestFakes {

// The argument of std::move is the parameter, which hides the member of the same name here.
FakeLocationService::FakeLocationService(std::wstring location) : location(std::move(location)) {}

std::wstring FakeLocationService::GetLocation(const std::wstring&, bool)
{
    return location;
}

} // namespace TestFakes
