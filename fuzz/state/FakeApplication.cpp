/*
 * Supplies the services that a module asks its host for. The message service and the exception
 * reporter are made once and shared, so what the module does to them can be examined afterwards
 * through Messages and Reporter. The other services are made anew for each request and carry
 * nothing from one request to the next.
 */
#include "FakeApplication.h"

#include "FakeExceptionReporter.h"
#include "FakeHelpService.h"
#include "FakeLocationService.h"
#include "FakeMessageService.h"
#include "FakePluginManager.h"
#include "FakePreferencesManager.h"

#include <boost/make_shared.hpp>

namespace RecentorFuzz {

// make_shared needs the complete types, which the header only declares.
FakeApplication::FakeApplication()
    : messages(boost::make_shared<FakeMessageService>()),
      reporter(boost::make_shared<FakeExceptionReporter>())
{
}

FakeApplication::~FakeApplication() = default;

boost::shared_ptr<Oru::IMessageService> FakeApplication::GetMessageService()
{
    return messages;
}

boost::shared_ptr<Oru::IPluginManager> FakeApplication::GetPluginManager()
{
    // The application keeps no copy, so the manager lives only as long as the caller holds the
    // pointer.
    return boost::make_shared<FakePluginManager>();
}

boost::shared_ptr<Oru::IHelpService> FakeApplication::GetHelpService()
{
    return boost::make_shared<FakeHelpService>();
}

boost::shared_ptr<Oru::IPreferencesManager> FakeApplication::GetPreferencesManager()
{
    return boost::make_shared<FakePreferencesManager>();
}

boost::shared_ptr<Oru::IExceptionReporter> FakeApplication::GetExceptionReporter()
{
    return reporter;
}

boost::shared_ptr<Oru::ILocationService> FakeApplication::GetLocationService()
{
    return boost::make_shared<FakeLocationService>();
}

FakeMessageService& FakeApplication::Messages()
{
    // The same object that GetMessageService hands out; the reference is good for as long as the
    // application lives.
    return *messages;
}

const FakeExceptionReporter& FakeApplication::Reporter() const
{
    return *reporter;
}

} // namespace RecentorFuzz
