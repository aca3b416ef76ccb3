/*
 * Declares the host service that shows the help topic named by a string.
 */
#pragma once

#include "host/Application/HostServicesExport.h"

#include <string>

namespace Oru {

class HOST_SERVICES_EXPORT IHelpService
{
public:
    virtual ~IHelpService();
    virtual void ShowHelpTopic(const std::wstring& topic) = 0;
};

} // namespace Oru
