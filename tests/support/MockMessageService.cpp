#include "support/MockMessageService.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockMessageService::MockMessageService() = default;
MockMessageService::~MockMessageService() = default;

} // namespace TestSupport
