#pragma once

#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"

namespace TestFakes {

// A dispatcher with the real two signals that opens nothing: every document
// counts as opened and is only counted.
class FakeDispatcher : public OtdPluginInterfaces::IObjectTypeDispatcherPlugin
{
public:
    FakeDispatcher();
    ~FakeDispatcher() override;

    const std::wstring& GetId() const override;
    void Activate() override;
    void Deactivate() override;
    bool CanOpenDocument(const Common::URI& uri) override;
    bool OpenDocument(const Common::URI& uri, const std::wstring& typeName,
                      const std::wstring& viewName, int flags,
                      const std::wstring& options) override;

    int documentsOpened = 0;
};

} // namespace TestFakes
