/*
 * Claims it can open whatever URI it is asked about and counts each open request without looking
 * at its arguments.
 */
#include "fakes/FakeDispatcher.h"

namespace TestFakes {

FakeDispatcher::FakeDispatcher() = default;
FakeDispatcher::~FakeDispatcher() = default;

const std::wstring& FakeDispatcher::GetId() const
{
    // Shared by all instances and built on first use, so the returned reference does not depend on
    // a dispatcher's lifetime.
    static const std::wstring id = OtdPluginInterfaces::DispatcherPluginId;
    return id;
}

void FakeDispatcher::Activate() {}

void FakeDispatcher::Deactivate() {}

bool FakeDispatcher::CanOpenDocument(const Common::URI&)
{
    return true;
}

bool FakeDispatcher::OpenDocument(const Common::URI&, const std::wstring&, const std::wstring&, int,
                                  const std::wstring&)
{
    ++documentsOpened;
    return true;
}

} // namespace TestFakes
