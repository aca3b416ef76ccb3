#pragma once

#include "host/Application/HostServicesExport.h"

#include <string>

namespace Oru {

class HOST_SERVICES_EXPORT ILocationService
{
public:
    virtual ~ILocationService();
    // For an empty name: the folder whose documents are never recorded.
    virtual std::wstring GetLocation(const std::wstring& name, bool flag) = 0;
};

} // namespace Oru
