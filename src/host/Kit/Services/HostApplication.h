/*
 * Declares the object through which modules and the host reach one shared set of services. The
 * overridden getters return interface pointers by value, while the host-side getters return
 * references to the stored concrete pointers. Both lead to the same instances, which the
 * constructor creates and no method replaces.
 */
#pragma once

#include "host/Application/IApplication.h"
#include "host/Kit/HostKitExport.h"

#include <QString>

namespace HostKit {

// Forward declarations are enough to hold shared pointers; code that calls a service, or converts
// its pointer to an interface, needs that service's own header.
class ExceptionReporter;
class HelpService;
class LocationService;
class MainWindowHandle;
class MessageService;
class PluginManager;
class PreferencesService;

// The application object handed to modules: every getter returns a live
// service for the whole life of the object.
class HOST_KIT_EXPORT HostApplication : public Oru::IApplication
{
public:
    HostApplication(bool logMessages, const QString& excludedLocation);
    ~HostApplication() override;

    boost::shared_ptr<Oru::IMessageService> GetMessageService() override;
    boost::shared_ptr<Oru::IPluginManager> GetPluginManager() override;
    boost::shared_ptr<Oru::IHelpService> GetHelpService() override;
    boost::shared_ptr<Oru::IPreferencesManager> GetPreferencesManager() override;
    boost::shared_ptr<Oru::IExceptionReporter> GetExceptionReporter() override;
    boost::shared_ptr<Oru::ILocationService> GetLocationService() override;

    // The same services with their host-side types.
    const boost::shared_ptr<MainWindowHandle>& MainWindow() const;
    const boost::shared_ptr<MessageService>& Messages() const;
    const boost::shared_ptr<PluginManager>& Plugins() const;
    const boost::shared_ptr<HelpService>& Help() const;
    const boost::shared_ptr<PreferencesService>& Preferences() const;
    const boost::shared_ptr<ExceptionReporter>& Reporter() const;

private:
    // Declaration order is construction order: mainWindow has to stay above messages, and messages
    // above help and reporter, since each is passed to the constructors of those below.
    boost::shared_ptr<MainWindowHandle> mainWindow;
    boost::shared_ptr<MessageService> messages;
    boost::shared_ptr<PluginManager> plugins;
    boost::shared_ptr<HelpService> help;
    boost::shared_ptr<PreferencesService> preferences;
    boost::shared_ptr<ExceptionReporter> reporter;
    boost::shared_ptr<LocationService> locations;
};

} // namespace HostKit
