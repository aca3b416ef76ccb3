#include "support/MockExceptionReporter.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockExceptionReporter::MockExceptionReporter() = default;
MockExceptionReporter::~MockExceptionReporter() = default;

} // namespace TestSupport
