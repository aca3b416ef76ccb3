/*
 * Builds one mock for each host service and wires the application's getters to them with ON_CALL
 * defaults, which set behaviour without expecting any call. For plug-ins and locations a catch-all
 * default fails the test and a narrower one, set after it, gives the real answer.
 */
#include "support/MockHost.h"

#include <boost/make_shared.hpp>

using testing::_;
using testing::NiceMock;
using testing::Return;

namespace TestSupport {

const std::wstring MockHost::excludedLocation = L"/var/lib/zentrova/excluded";

MockHost::MockHost()
    : messages(boost::make_shared<NiceMock<MockMessageService>>()),
      plugins(boost::make_shared<NiceMock<MockPluginManager>>()),
      help(boost::make_shared<NiceMock<MockHelpService>>()),
      preferences(boost::make_shared<NiceMock<MockPreferencesManager>>()),
      reporter(boost::make_shared<NiceMock<MockExceptionReporter>>()),
      locations(boost::make_shared<NiceMock<MockLocationService>>()),
      mainWindow(boost::make_shared<NiceMock<MockMainWindow>>())
{
    // Return keeps its own copy of the pointer, so assigning another mock to the member later does
    // not change what the getter returns.
    ON_CALL(application, GetMessageService()).WillByDefault(Return(messages));
    ON_CALL(application, GetPluginManager()).WillByDefault(Return(plugins));
    ON_CALL(application, GetHelpService()).WillByDefault(Return(help));
    ON_CALL(application, GetPreferencesManager()).WillByDefault(Return(preferences));
    ON_CALL(application, GetExceptionReporter()).WillByDefault(Return(reporter));
    ON_CALL(application, GetLocationService()).WillByDefault(Return(locations));
    ON_CALL(*messages, GetMainWindow()).WillByDefault(Return(mainWindow));
    // The module always asks with true; any other lookup is a fault of the
    // module, not an absent plug-in.
    ON_CALL(*plugins, GetPlugin(_, _)).WillByDefault([](const std::wstring& pluginId, bool) {
        ADD_FAILURE() << "GetPlugin for " << testing::PrintToString(pluginId)
                      << " without the flag true";
        return boost::shared_ptr<Oru::IPlugin>();
    });
    // gmock tries the newest matching default first, so this one must follow the catch-all above.
    // The map is searched at each call, which lets plug-ins come and go after construction; an
    // unknown id gives an empty pointer. The lambda holds `this`, so the plug-in manager must not
    // be asked once the host is gone.
    ON_CALL(*plugins, GetPlugin(_, true)).WillByDefault([this](const std::wstring& pluginId, bool) {
        const auto found = registeredPlugins.find(pluginId);
        return found == registeredPlugins.end() ? boost::shared_ptr<Oru::IPlugin>() : found->second;
    });
    ON_CALL(*locations, GetLocation(_, _)).WillByDefault([](const std::wstring& name, bool flag) {
        ADD_FAILURE() << "GetLocation(" << testing::PrintToString(name) << ", " << flag
                      << "): the module asks for the empty name with true";
        return std::wstring();
    });
    // Set last for the same reason: the empty name with true gets this answer, while a name such
    // as L"x" falls through to the failure above.
    ON_CALL(*locations, GetLocation(std::wstring(), true)).WillByDefault(Return(excludedLocation));
}

MockHost::~MockHost() = default;

void MockHost::RegisterPlugin(const std::wstring& pluginId, boost::shared_ptr<Oru::IPlugin> plugin)
{
    // Registering an id again replaces the earlier plug-in.
    registeredPlugins[pluginId] = plugin;
}

void MockHost::UnregisterPlugin(const std::wstring& pluginId)
{
    registeredPlugins.erase(pluginId);
}

} // namespace TestSupport
