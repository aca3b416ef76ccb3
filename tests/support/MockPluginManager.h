/*
 * Mocks the plug-in lookup; MockHost backs it with a map that tests fill by id.
 */
#pragma once

#include "framework/IPlugin.h"
#include "host/Application/IPluginManager.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockPluginManager : public Oru::IPluginManager
{
public:
    MockPluginManager();
    ~MockPluginManager() override;

    MOCK_METHOD(boost::shared_ptr<Oru::IPlugin>, GetPlugin,
                (const std::wstring& pluginId, bool flag), (override));
};

} // namespace TestSupport
