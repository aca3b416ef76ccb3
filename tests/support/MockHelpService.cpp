#include "support/MockHelpService.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockHelpService::MockHelpService() = default;
MockHelpService::~MockHelpService() = default;

} // namespace TestSupport
