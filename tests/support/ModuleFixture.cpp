/*
 * Initialises the module with the mocked application as soon as both members exist, before a test
 * body runs.
 */
#include "support/ModuleFixture.h"

#include <boost/make_shared.hpp>

namespace TestSupport {

ModuleFixture::ModuleFixture()
{
    module.Initialize(&host.application);
}

ModuleFixture::~ModuleFixture() = default;

boost::shared_ptr<testing::NiceMock<TestDispatcherPlugin>> ModuleFixture::RegisterDispatcher()
{
    auto dispatcher = boost::make_shared<testing::NiceMock<TestDispatcherPlugin>>();
    // Replaces any dispatcher registered earlier under this id.
    host.RegisterPlugin(TestDispatcherPlugin::pluginId, dispatcher);
    return dispatcher;
}

} // namespace TestSupport
