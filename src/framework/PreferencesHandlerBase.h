/*
 * Supplies default page operations, so that a derived handler overrides just those it needs.
 */
#pragma once

#include "framework/IPreferencesHandler.h"

namespace Oru {

// Neutral answers for every page operation but CreatePage and Apply.
class ORU_FRAMEWORK_EXPORT PreferencesHandlerBase : public IPreferencesHandler
{
public:
    PreferencesHandlerBase();
    ~PreferencesHandlerBase() override;
    void OnPageEvent(const std::wstring& pageId, int eventCode) override;
    std::uint32_t QueryPage(const std::wstring& pageId) override;
    // True unless overridden, so a page without checks of its own passes.
    bool CheckPage(const std::wstring& pageId, int reason) override;
    void RestoreDefaults(const std::wstring& pageId) override;
    void ShowHelp(const std::wstring& pageId) override;
    bool AcceptPage(const std::wstring& pageId) override;
    // Asks the object itself for IIdentifiable; the result is empty when it does not implement
    // that.
    std::wstring GetOwnerPluginId() override;
    bool QueryHandler() override;
};

} // namespace Oru
