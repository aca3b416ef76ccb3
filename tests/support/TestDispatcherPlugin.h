#pragma once

#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"

#include <gmock/gmock.h>

namespace TestSupport {

// A dispatcher with the real two signals; what it is asked to open is mocked.
class TestDispatcherPlugin : public OtdPluginInterfaces::IObjectTypeDispatcherPlugin
{
public:
    static const std::wstring pluginId;

    TestDispatcherPlugin();
    ~TestDispatcherPlugin() override;

    const std::wstring& GetId() const override;
    void Activate() override;
    void Deactivate() override;

    MOCK_METHOD(bool, CanOpenDocument, (const Common::URI& uri), (override));
    MOCK_METHOD(bool, OpenDocument,
                (const Common::URI& uri, const std::wstring& typeName, const std::wstring& viewName,
                 int flags, const std::wstring& options),
                (override));
};

} // namespace TestSupport
