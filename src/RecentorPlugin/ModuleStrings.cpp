#include "ModuleStrings.h"

#include "host/Common/StaticStringTable.h"
#include "host/Common/StringLoader.h"

namespace Recentor {

namespace {

constexpr unsigned int ModuleTableNumber = 183;

const Common::StaticStringTable::StringEntry ModuleStrings[] = {
    {DefaultsReloadFailedId, L"Reloading of the default values failed."},
    {DefaultsFileCorruptId, L"The preferences file %1 is missing or corrupt. The default values "
                            L"could not be restored. The error message reported is: %2"},
    {RecentorNotFoundId, L"Recentor could not be found."},
    {ConfirmClearHistoryId, L"Are you sure you want to delete your history?"},
};

// Registered for as long as the module is loaded; the loader copies the
// texts, so unloading leaves it nothing that points into this file.
const Common::StaticStringTable ModuleStringTable(ModuleTableNumber, ModuleStrings,
                                                  sizeof(ModuleStrings) / sizeof(ModuleStrings[0]));

} // namespace

std::wstring GetModuleString(unsigned int id)
{
    return Common::StringLoader::Instance().GetString(id);
}

} // namespace Recentor
