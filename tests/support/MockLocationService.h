/*
 * Mocks the lookup of a location by name and flag; without a default it returns an empty string.
 */
#pragma once

#include "host/Application/ILocationService.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockLocationService : public Oru::ILocationService
{
public:
    MockLocationService();
    ~MockLocationService() override;

    MOCK_METHOD(std::wstring, GetLocation, (const std::wstring& name, bool flag), (override));
};

} // namespace TestSupport
