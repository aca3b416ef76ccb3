/*
 * Mocks the restoring of a plug-in's defaults, so a test can check which plug-in and file name
 * were passed.
 */
#pragma once

#include "framework/IPlugin.h"
#include "host/Application/IPreferencesManager.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockPreferencesManager : public Oru::IPreferencesManager
{
public:
    MockPreferencesManager();
    ~MockPreferencesManager() override;

    MOCK_METHOD(void, RestorePluginDefaults,
                (boost::shared_ptr<Oru::IPlugin> plugin, const std::wstring& fileName), (override));
};

} // namespace TestSupport
