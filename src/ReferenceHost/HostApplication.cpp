/*
 * Creates the host's services and holds them for as long as the application object lives. Each
 * service except the main window handle is offered twice: the Get methods return it as its Oru
 * interface in a new shared pointer, which can outlive this object, while the short-named methods
 * return the concrete type by reference to the member. Both lead to the same instance.
 */
#include "HostApplication.h"

#include "ExceptionReporter.h"
#include "HelpService.h"
#include "LocationService.h"
#include "MainWindowHandle.h"
#include "MessageService.h"
#include "PluginManager.h"
#include "PreferencesService.h"

#include <boost/make_shared.hpp>

namespace ReferenceHost {

// The message service is given the window handle, and help and reporter are given the message
// service. Members are initialised in the order the class declares them, not in the order of this
// list, so the declarations must keep mainWindow before messages, and messages before help and
// reporter.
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

} // namespace ReferenceHost
