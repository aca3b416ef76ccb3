/*
 * Ignores every request to show a help topic.
 */
#include "FakeHelpService.h"

namespace RecentorFuzz {

void FakeHelpService::ShowHelpTopic(const std::wstring&) {}

} // namespace RecentorFuzz
