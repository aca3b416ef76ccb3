/*
 * Creates the host's services once and hands the same instances out through two sets of getters.
 * Modules receive them as interfaces, host code as concrete types. The message service is built on
 * the main window handle, and the help service and exception reporter both share that message
 * service.
 */
#include "host/Kit/Services/HostApplication.h"

#include "host/Kit/Preferences/PreferencesService.h"
#include "host/Kit/Services/ExceptionReporter.h"
#include "host/Kit/Services/HelpService.h"
#include "host/Kit/Services/LocationService.h"
#include "host/Kit/Services/MainWindowHandle.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Services/PluginManager.h"

#include <boost/make_shared.hpp>

namespace HostKit {

// Members are initialised in the order the class declares them, whatever the order here. The
// window handle must come before the messages, and the messages before help and reporter, or these
// would receive empty pointers.
HostApplication::HostApplication(bool logMessages, const QString& excludedLocation)
    : mainWindow(boost::make_shared<MainWindowHandle>()),
      messages(boost::make_shared<MessageService>(mainWindow, logMessages)),
      plugins(boost::make_shared<PluginManager>()), help(boost::make_shared<HelpService>(messages)),
      preferences(boost::make_shared<PreferencesService>()),
      reporter(boost::make_shared<ExceptionReporter>(messages)),
      locations(boost::make_shared<LocationService>(excludedLocation))
{
}

HostApplication::~HostApplication() = default;

// The returned pointer shares ownership, so a service a caller still holds outlives this object.
boost::shared_ptr<Oru::IMessageService> HostApplication::GetMessageService()
{
    return messages;
}

boost::shared_ptr<Oru::IPluginManager> HostApplication::GetPluginManager()
{
    return plugins;
}

boost::shared_ptr<Oru::IHelpService> HostApplication::GetHelpService()
{
    return help;
}

boost::shared_ptr<Oru::IPreferencesManager> HostApplication::GetPreferencesManager()
{
    return preferences;
}

boost::shared_ptr<Oru::IExceptionReporter> HostApplication::GetExceptionReporter()
{
    return reporter;
}

boost::shared_ptr<Oru::ILocationService> HostApplication::GetLocationService()
{
    return locations;
}

// Returns a reference to the member itself: copy it to keep the service beyond this object's life.
const boost::shared_ptr<MainWindowHandle>& HostApplication::MainWindow() const
{
    return mainWindow;
}

const boost::shared_ptr<MessageService>& HostApplication::Messages() const
{
    return messages;
}

const boost::shared_ptr<PluginManager>& HostApplication::Plugins() const
{
    return plugins;
}

const boost::shared_ptr<HelpService>& HostApplication::Help() const
{
    return help;
}

const boost::shared_ptr<PreferencesService>& HostApplication::Preferences() const
{
    return preferences;
}

const boost::shared_ptr<ExceptionReporter>& HostApplication::Reporter() const
{
    return reporter;
}

} // namespace HostKit
