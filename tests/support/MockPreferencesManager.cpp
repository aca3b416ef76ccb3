#include "support/MockPreferencesManager.h"

namespace TestSupport {

// Out of line so that each test does not instantiate the mock machinery anew.
MockPreferencesManager::MockPreferencesManager() = default;
MockPreferencesManager::~MockPreferencesManager() = default;

} // namespace TestSupport
