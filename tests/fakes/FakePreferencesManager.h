/*
 * Declares a preferences manager without state, for code that needs one present but not its
 * effect.
 */
#pragma once

#include "host/Application/IPreferencesManager.h"

namespace TestFakes {

class FakePreferencesManager : public Oru::IPreferencesManager
{
public:
    void RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin> plugin,
                               const std::wstring& fileName) override;
};

} // namespace TestFakes
