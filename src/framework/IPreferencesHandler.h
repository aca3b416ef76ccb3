#pragma once

#include "framework/FrameworkExport.h"

#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <string>

namespace Oru {

// What the host's preferences framework calls on a plug-in that contributes
// preferences pages. Pages are addressed by id; the parent arrives as a
// native window handle so that the interface stays free of widget types.
class ORU_FRAMEWORK_EXPORT IPreferencesHandler
{
public:
    IPreferencesHandler();
    virtual ~IPreferencesHandler();
    virtual void CreatePage(const std::wstring& pageId, WId parent) = 0;
    virtual void OnPageEvent(const std::wstring& pageId, int eventCode) = 0;
    virtual std::uint32_t QueryPage(const std::wstring& pageId) = 0;
    virtual void Apply() = 0;
    virtual bool CheckPage(const std::wstring& pageId, int reason) = 0;
    virtual void RestoreDefaults(const std::wstring& pageId) = 0;
    virtual void ShowHelp(const std::wstring& pageId) = 0;
    virtual bool AcceptPage(const std::wstring& pageId) = 0;
    virtual std::wstring GetOwnerPluginId() = 0;
    virtual bool QueryHandler() = 0;
};

} // namespace Oru
