/*
 * Builds one set of fake services per application and hands them out in two ways. The Get methods
 * return them as the interfaces the host code sees, while the short accessors return the concrete
 * fakes, so a test can read counters or register plug-ins on the very objects the code under test
 * uses. The fakes are included here because converting their pointers to interface pointers needs
 * the complete types, which the header only forward declares.
 */
#include "fakes/FakeApplication.h"

#include "fakes/FakeExceptionReporter.h"
#include "fakes/FakeHelpService.h"
#include "fakes/FakeLocationService.h"
#include "fakes/FakeMessageService.h"
#include "fakes/FakePluginManager.h"
#include "fakes/FakePreferencesManager.h"
#include "framework/IPlugin.h"

#include <boost/make_shared.hpp>

namespace TestFakes {

const std::wstring FakeApplication::excludedLocation = L"/var/lib/zentrova/excluded";

FakeApplication::FakeApplication()
    : messages(boost::make_shared<FakeMessageService>()),
      plugins(boost::make_shared<FakePluginManager>()), help(boost::make_shared<FakeHelpService>()),
      preferences(boost::make_shared<FakePreferencesManager>()),
      reporter(boost::make_shared<FakeExceptionReporter>()),
      locations(boost::make_shared<FakeLocationService>(excludedLocation))
{
}

// Delegates first, so the plug-in manager exists when the body registers the plug-in. `plugin`
// must not be null, as its identifier is read here.
FakeApplication::FakeApplication(const boost::shared_ptr<Oru::IPlugin>& plugin) : FakeApplication()
{
    plugins->Register(plugin->GetId(), plugin);
}

FakeApplication::~FakeApplication() = default;

// The caller shares ownership, so a service it keeps can outlive the application.
boost::shared_ptr<Oru::IMessageService> FakeApplication::GetMessageService()
{
    return messages;
}

boost::shared_ptr<Oru::IPluginManager> FakeApplication::GetPluginManager()
{
    return plugins;
}

boost::shared_ptr<Oru::IHelpService> FakeApplication::GetHelpService()
{
    return help;
}

boost::shared_ptr<Oru::IPreferencesManager> FakeApplication::GetPreferencesManager()
{
    return preferences;
}

boost::shared_ptr<Oru::IExceptionReporter> FakeApplication::GetExceptionReporter()
{
    return reporter;
}

boost::shared_ptr<Oru::ILocationService> FakeApplication::GetLocationService()
{
    return locations;
}

// A plain reference, valid only while something still holds the service; the application does so
// for its own lifetime.
FakeMessageService& FakeApplication::Messages()
{
    return *messages;
}

FakePluginManager& FakeApplication::Plugins()
{
    return *plugins;
}

const FakeExceptionReporter& FakeApplication::Reporter() const
{
    return *reporter;
}

} // namespace TestFakes
