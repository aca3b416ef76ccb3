/*
 * Gathers the host's services behind one object, which ModuleLoader::Initialize hands to a loaded
 * module.
 */
#pragma once

#include "host/Application/HostServicesExport.h"

#include <boost/shared_ptr.hpp>

namespace Oru {

// Named without their definitions, which is enough for the shared_ptr return types; a caller that
// uses a service includes that service's own header.
class IExceptionReporter;
class IHelpService;
class ILocationService;
class IMessageService;
class IPluginManager;
class IPreferencesManager;

// The host application object. Every getter returns a live service.
class HOST_SERVICES_EXPORT IApplication
{
public:
    virtual ~IApplication();
    virtual boost::shared_ptr<IMessageService> GetMessageService() = 0;
    virtual boost::shared_ptr<IPluginManager> GetPluginManager() = 0;
    virtual boost::shared_ptr<IHelpService> GetHelpService() = 0;
    virtual boost::shared_ptr<IPreferencesManager> GetPreferencesManager() = 0;
    virtual boost::shared_ptr<IExceptionReporter> GetExceptionReporter() = 0;
    virtual boost::shared_ptr<ILocationService> GetLocationService() = 0;
};

} // namespace Oru
