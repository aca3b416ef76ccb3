/*
 * Passes restore requests to the manager that SetDefaults last stored, and owns the page list that
 * GetPages hands out for callers to change.
 */
#include "host/Kit/Preferences/PreferencesService.h"

#include "host/Common/Exception.h"

namespace HostKit {

PreferencesService::PreferencesService() = default;

PreferencesService::~PreferencesService() = default;

void PreferencesService::RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin> plugin,
                                               const std::wstring& fileName)
{
    // Tested on each call, so setting an empty manager later makes restores fail again.
    if (!defaults)
        throw Common::Exception(L"No preferences files are installed, so \"" + fileName +
                                L"\" cannot be read.");
    defaults->RestorePluginDefaults(std::move(plugin), fileName);
}

void PreferencesService::SetDefaults(boost::shared_ptr<Oru::IPreferencesManager> manager)
{
    defaults = std::move(manager);
}

PreferencesPages& PreferencesService::GetPages()
{
    return pages;
}

} // namespace HostKit
