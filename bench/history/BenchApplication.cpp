/*
 * The constructor makes the only two services this host offers: a plug-in manager that answers for
 * one dispatcher, and a location service with one fixed answer. Their getters hand out the same
 * objects on each call. The other four getters end in Unexpected, which throws with the name of
 * the service asked for.
 */
#include "BenchApplication.h"

#include "BenchDispatcher.h"

#include "host/Application/ILocationService.h"
#include "host/Application/IPluginManager.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace {

class DispatcherOnlyPluginManager : public Oru::IPluginManager
{
public:
    explicit DispatcherOnlyPluginManager(boost::shared_ptr<BenchDispatcher> dispatcher)
        : dispatcher(std::move(dispatcher))
    {
    }

    boost::shared_ptr<Oru::IPlugin> GetPlugin(const std::wstring& pluginId, bool) override
    {
        // The id is compared with the dispatcher's own, so the two cannot drift apart; another id
        // gets an empty pointer.
        if (pluginId == dispatcher->GetId())
            return dispatcher;
        return {};
    }

private:
    boost::shared_ptr<BenchDispatcher> dispatcher;
};

class FixedLocationService : public Oru::ILocationService
{
public:
    std::wstring GetLocation(const std::wstring&, bool) override
    {
        // The requested name and the flag are ignored. Documents under /home lie outside this
        // folder, so a test against it does not exclude them.
        return BenchApplication::excludedLocation;
    }
};

// Being noreturn lets the getters that call it end without a return statement. GetHelpService, for
// example, throws "the benchmark host has no help service".
[[noreturn]] void Unexpected(const char* service)
{
    throw std::logic_error(std::string("the benchmark host has no ") + service);
}

} // namespace

const std::wstring BenchApplication::excludedLocation = L"/var/lib/zentrova/templates";

BenchApplication::BenchApplication(boost::shared_ptr<BenchDispatcher> dispatcher)
    : plugins(boost::make_shared<DispatcherOnlyPluginManager>(std::move(dispatcher))),
      locations(boost::make_shared<FixedLocationService>())
{
}

BenchApplication::~BenchApplication() = default;

boost::shared_ptr<Oru::IMessageService> BenchApplication::GetMessageService()
{
    Unexpected("message service");
}

boost::shared_ptr<Oru::IPluginManager> BenchApplication::GetPluginManager()
{
    return plugins;
}

boost::shared_ptr<Oru::IHelpService> BenchApplication::GetHelpService()
{
    Unexpected("help service");
}

boost::shared_ptr<Oru::IPreferencesManager> BenchApplication::GetPreferencesManager()
{
    Unexpected("preferences manager");
}

boost::shared_ptr<Oru::IExceptionReporter> BenchApplication::GetExceptionReporter()
{
    Unexpected("exception reporter");
}

boost::shared_ptr<Oru::ILocationService> BenchApplication::GetLocationService()
{
    return locations;
}
