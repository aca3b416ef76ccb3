#pragma once

#include "host/Application/IApplication.h"

class BenchDispatcher;

// The host as far as recording and refreshing need it: a plug-in manager
// that knows the dispatcher and a location service. Plain classes, since
// mocks would weigh in the figures; a service the benchmarks should never
// need throws, so that an unexpected failure path shows instead of crashing.
class BenchApplication : public Oru::IApplication
{
public:
    static const std::wstring excludedLocation;

    explicit BenchApplication(boost::shared_ptr<BenchDispatcher> dispatcher);
    ~BenchApplication() override;

    boost::shared_ptr<Oru::IMessageService> GetMessageService() override;
    boost::shared_ptr<Oru::IPluginManager> GetPluginManager() override;
    boost::shared_ptr<Oru::IHelpService> GetHelpService() override;
    boost::shared_ptr<Oru::IPreferencesManager> GetPreferencesManager() override;
    boost::shared_ptr<Oru::IExceptionReporter> GetExceptionReporter() override;
    boost::shared_ptr<Oru::ILocationService> GetLocationService() override;

private:
    boost::shared_ptr<Oru::IPluginManager> plugins;
    boost::shared_ptr<Oru::ILocationService> locations;
};
