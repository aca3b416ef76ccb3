/*
 * Declares a location service that holds no state, so its instances are interchangeable.
 */
#pragma once

#include "host/Application/ILocationService.h"

namespace RecentorFuzz {

class FakeLocationService : public Oru::ILocationService
{
public:
    std::wstring GetLocation(const std::wstring& name, bool flag) override;
};

} // namespace RecentorFuzz
