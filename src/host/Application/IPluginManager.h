#pragma once

#include "host/Application/HostServicesExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Oru {

class IPlugin;

class HOST_SERVICES_EXPORT IPluginManager
{
public:
    virtual ~IPluginManager();
    // Empty when no plug-in has this identifier.
    virtual boost::shared_ptr<IPlugin> GetPlugin(const std::wstring& pluginId, bool flag) = 0;
};

} // namespace Oru
