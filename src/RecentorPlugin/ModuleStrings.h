#pragma once

#include <string>

namespace Recentor {

// Ids of the module's numbered messages: table 183 in the upper half, the
// row in the lower half.
enum ModuleStringId : unsigned int
{
    DefaultsReloadFailedId = 0x00B70000,
    DefaultsFileCorruptId = 0x00B70001,
    RecentorNotFoundId = 0x00B70002,
    ConfirmClearHistoryId = 0x00B70003,
};

// The registered text of one of the module's messages.
std::wstring GetModuleString(unsigned int id);

} // namespace Recentor
