/*
 * Receivers connect to the inherited DocumentOpened signal, as ContractRecorder does. The
 * overrides supply only an id, empty activation and fixed success, so OpenDocument raises no
 * announcement itself.
 */
#pragma once

#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"

// A dispatcher that only announces: opening is not measured here.
class BenchDispatcher : public OtdPluginInterfaces::IObjectTypeDispatcherPlugin
{
public:
    BenchDispatcher();
    ~BenchDispatcher() override;

    const std::wstring& GetId() const override;
    void Activate() override;
    void Deactivate() override;
    bool CanOpenDocument(const Common::URI& uri) override;
    bool OpenDocument(const Common::URI& uri, const std::wstring& typeName,
                      const std::wstring& viewName, int flags,
                      const std::wstring& options) override;
};
