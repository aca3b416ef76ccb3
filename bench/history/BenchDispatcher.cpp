/*
 * Both document calls answer true at once and activation does nothing, so the dispatcher adds no
 * work of its own.
 */
#include "BenchDispatcher.h"

BenchDispatcher::BenchDispatcher() = default;
BenchDispatcher::~BenchDispatcher() = default;

const std::wstring& BenchDispatcher::GetId() const
{
    // Built on the first call and kept, so the returned reference stays valid after the call.
    static const std::wstring id = L"OtdPlugin.plugin.ObjectTypeDispatcherPlugin";
    return id;
}

void BenchDispatcher::Activate() {}

void BenchDispatcher::Deactivate() {}

bool BenchDispatcher::CanOpenDocument(const Common::URI&)
{
    return true;
}

bool BenchDispatcher::OpenDocument(const Common::URI&, const std::wstring&, const std::wstring&,
                                   int, const std::wstring&)
{
    return true;
}
