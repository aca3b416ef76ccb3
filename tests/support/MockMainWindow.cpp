#include "support/MockMainWindow.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockMainWindow::MockMainWindow() = default;
MockMainWindow::~MockMainWindow() = default;

} // namespace TestSupport
