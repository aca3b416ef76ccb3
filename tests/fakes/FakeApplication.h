#pragma once

#include "host/Application/IApplication.h"

#include <string>

namespace Oru {
class IPlugin;
} // namespace Oru

namespace TestFakes {

class FakeExceptionReporter;
class FakeLocationService;
class FakeMessageService;
class FakePluginManager;

// A host application of plain fakes for fuzzers, benchmarks and tests that
// need no expectations: messages and reports are counted, the plug-in
// manager knows what was registered with it, the location service names
// `excludedLocation`. Each getter hands out the same live service.
class FakeApplication : public Oru::IApplication
{
public:
    static const std::wstring excludedLocation;

    FakeApplication();
    // With `plugin` registered under its identifier, e.g. a dispatcher.
    explicit FakeApplication(const boost::shared_ptr<Oru::IPlugin>& plugin);
    ~FakeApplication() override;

    boost::shared_ptr<Oru::IMessageService> GetMessageService() override;
    boost::shared_ptr<Oru::IPluginManager> GetPluginManager() override;
    boost::shared_ptr<Oru::IHelpService> GetHelpService() override;
    boost::shared_ptr<Oru::IPreferencesManager> GetPreferencesManager() override;
    boost::shared_ptr<Oru::IExceptionReporter> GetExceptionReporter() override;
    boost::shared_ptr<Oru::ILocationService> GetLocationService() override;

    FakeMessageService& Messages();
    FakePluginManager& Plugins();
    const FakeExceptionReporter& Reporter() const;

private:
    boost::shared_ptr<FakeMessageService> messages;
    boost::shared_ptr<FakePluginManager> plugins;
    boost::shared_ptr<Oru::IHelpService> help;
    boost::shared_ptr<Oru::IPreferencesManager> preferences;
    boost::shared_ptr<FakeExceptionReporter> reporter;
    boost::shared_ptr<FakeLocationService> locations;
};

} // namespace TestFakes
