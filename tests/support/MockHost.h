#pragma once

#include "support/MockApplication.h"
#include "support/MockExceptionReporter.h"
#include "support/MockHelpService.h"
#include "support/MockLocationService.h"
#include "support/MockMainWindow.h"
#include "support/MockMessageService.h"
#include "support/MockPluginManager.h"
#include "support/MockPreferencesManager.h"

#include <map>
#include <string>

namespace TestSupport {

// A host application whose getters always hand out the same live services,
// as a real host does. Services are nice mocks: a test states expectations
// only for the calls it is about. The plug-in manager knows no plug-in and
// the location service names `excludedLocation` until a test says otherwise;
// both fail the test when asked with other arguments than the module's.
class MockHost
{
public:
    MockHost();
    ~MockHost();
    MockHost(const MockHost&) = delete;
    MockHost& operator=(const MockHost&) = delete;

    // GetPlugin(pluginId, true) answers `plugin` until it is unregistered;
    // the host then holds no reference to it any more. A lookup with false
    // fails the test.
    void RegisterPlugin(const std::wstring& pluginId, boost::shared_ptr<Oru::IPlugin> plugin);
    void UnregisterPlugin(const std::wstring& pluginId);

    static const std::wstring excludedLocation;

    testing::NiceMock<MockApplication> application;
    boost::shared_ptr<testing::NiceMock<MockMessageService>> messages;
    boost::shared_ptr<testing::NiceMock<MockPluginManager>> plugins;
    boost::shared_ptr<testing::NiceMock<MockHelpService>> help;
    boost::shared_ptr<testing::NiceMock<MockPreferencesManager>> preferences;
    boost::shared_ptr<testing::NiceMock<MockExceptionReporter>> reporter;
    boost::shared_ptr<testing::NiceMock<MockLocationService>> locations;
    boost::shared_ptr<testing::NiceMock<MockMainWindow>> mainWindow;

private:
    std::map<std::wstring, boost::shared_ptr<Oru::IPlugin>> registeredPlugins;
};

} // namespace TestSupport
