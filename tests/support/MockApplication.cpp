#include "support/MockApplication.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockApplication::MockApplication() = default;
MockApplication::~MockApplication() = default;

} // namespace TestSupport
