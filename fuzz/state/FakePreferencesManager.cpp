/*
 * Takes requests to restore a plug-in's defaults and does nothing with them.
 */
#include "FakePreferencesManager.h"

#include "framework/IPlugin.h"

namespace RecentorFuzz {

void FakePreferencesManager::RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin>,
                                                   const std::wstring&)
{
}

} // namespace RecentorFuzz
