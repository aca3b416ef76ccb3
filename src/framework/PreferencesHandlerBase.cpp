#include "framework/PreferencesHandlerBase.h"

#include "framework/IIdentifiable.h"

namespace Oru {

PreferencesHandlerBase::PreferencesHandlerBase() = default;

PreferencesHandlerBase::~PreferencesHandlerBase() = default;

void PreferencesHandlerBase::OnPageEvent(const std::wstring&, int) {}

std::uint32_t PreferencesHandlerBase::QueryPage(const std::wstring&)
{
    return 0;
}

bool PreferencesHandlerBase::CheckPage(const std::wstring&, int)
{
    return true;
}

void PreferencesHandlerBase::RestoreDefaults(const std::wstring&) {}

void PreferencesHandlerBase::ShowHelp(const std::wstring&) {}

bool PreferencesHandlerBase::AcceptPage(const std::wstring&)
{
    return true;
}

std::wstring PreferencesHandlerBase::GetOwnerPluginId()
{
    // A handler that is also a plug-in edits its own settings; the two bases
    // are siblings with no fixed offset, so only RTTI can reach across.
    std::wstring ownerId;
    if (const auto* identifiable = dynamic_cast<const IIdentifiable*>(this))
        ownerId = identifiable->GetId();
    return ownerId;
}

bool PreferencesHandlerBase::QueryHandler()
{
    return false;
}

} // namespace Oru
