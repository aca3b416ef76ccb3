#pragma once

#include "fakes/LoadedModule.h"
#include "support/HistoryStoreFixture.h"
#include "support/MockHost.h"
#include "support/TestDispatcherPlugin.h"

namespace TestSupport {

using TestFakes::LoadedModule;

// The module loaded from its file and initialised with a mocked host, over a
// fresh history store. Plug-ins a test creates must be destroyed before the
// fixture (locals and members of a derived fixture are).
class ModuleFixture : public HistoryStoreFixture
{
protected:
    ModuleFixture();
    ~ModuleFixture() override;

    // A dispatcher the host's plug-in manager hands out from now on.
    boost::shared_ptr<testing::NiceMock<TestDispatcherPlugin>> RegisterDispatcher();

    MockHost host;
    LoadedModule module;
};

} // namespace TestSupport
