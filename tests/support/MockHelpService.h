/*
 * Turns requests for a help topic into mock calls whose topic text a test can match.
 */
#pragma once

#include "host/Application/IHelpService.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockHelpService : public Oru::IHelpService
{
public:
    MockHelpService();
    ~MockHelpService() override;

    MOCK_METHOD(void, ShowHelpTopic, (const std::wstring& topic), (override));
};

} // namespace TestSupport
