/*
 * Accepts requests for help topics and does nothing with them.
 */
#include "fakes/FakeHelpService.h"

namespace TestFakes {

void FakeHelpService::ShowHelpTopic(const std::wstring&) {}

} // namespace TestFakes
