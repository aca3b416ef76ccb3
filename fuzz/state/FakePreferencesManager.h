/*
 * Declares a preferences manager without state; it receives the plug-in as a shared pointer but
 * keeps no copy.
 */
#pragma once

#include "host/Application/IPreferencesManager.h"

namespace RecentorFuzz {

class FakePreferencesManager : public Oru::IPreferencesManager
{
public:
    void RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin> plugin,
                               const std::wstring& fileName) override;
};

} // namespace RecentorFuzz
