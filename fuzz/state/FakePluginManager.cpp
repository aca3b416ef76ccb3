/*
 * Answers every lookup with a null pointer, whatever the id.
 */
#include "FakePluginManager.h"

#include "framework/IPlugin.h"

namespace RecentorFuzz {

boost::shared_ptr<Oru::IPlugin> FakePluginManager::GetPlugin(const std::wstring&, bool)
{
    return {};
}

} // namespace RecentorFuzz
