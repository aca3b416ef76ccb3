#include "support/MockPluginManager.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockPluginManager::MockPluginManager() = default;
MockPluginManager::~MockPluginManager() = default;

} // namespace TestSupport
