#pragma once

#include "host/Application/HostServicesExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Oru {

class IPlugin;

class HOST_SERVICES_EXPORT IPreferencesManager
{
public:
    virtual ~IPreferencesManager();
    // Reloads the plug-in's default values from the named preferences file;
    // throws Common::Exception when the file is missing or corrupt.
    virtual void RestorePluginDefaults(boost::shared_ptr<IPlugin> plugin,
                                       const std::wstring& fileName) = 0;
};

} // namespace Oru
