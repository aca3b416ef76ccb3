/*
 * Accepts a request to restore a plug-in's defaults and leaves everything as it is.
 */
#include "fakes/FakePreferencesManager.h"

#include "framework/IPlugin.h"

namespace TestFakes {

void FakePreferencesManager::RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin>,
                                                   const std::wstring&)
{
}

} // namespace TestFakes
