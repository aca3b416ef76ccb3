#include "support/MockLocationService.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockLocationService::MockLocationService() = default;
MockLocationService::~MockLocationService() = default;

} // namespace TestSupport
