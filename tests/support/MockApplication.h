/*
 * Mocks the application interface through which the module reaches its host's services; MockHost
 * sets each getter to return one of its own mocks. A getter used without such a default returns an
 * empty pointer, gmock's fallback for a default-constructible type, so a test that builds this
 * class alone must set up the services it needs.
 */
#pragma once

#include "host/Application/IApplication.h"
#include "host/Application/IExceptionReporter.h"
#include "host/Application/IHelpService.h"
#include "host/Application/ILocationService.h"
#include "host/Application/IMessageService.h"
#include "host/Application/IPluginManager.h"
#include "host/Application/IPreferencesManager.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockApplication : public Oru::IApplication
{
public:
    MockApplication();
    ~MockApplication() override;

    MOCK_METHOD(boost::shared_ptr<Oru::IMessageService>, GetMessageService, (), (override));
    MOCK_METHOD(boost::shared_ptr<Oru::IPluginManager>, GetPluginManager, (), (override));
    MOCK_METHOD(boost::shared_ptr<Oru::IHelpService>, GetHelpService, (), (override));
    MOCK_METHOD(boost::shared_ptr<Oru::IPreferencesManager>, GetPreferencesManager, (), (override));
    MOCK_METHOD(boost::shared_ptr<Oru::IExceptionReporter>, GetExceptionReporter, (), (override));
    MOCK_METHOD(boost::shared_ptr<Oru::ILocationService>, GetLocationService, (), (override));
};

} // namespace TestSupport
