/*
 * Declares the host service that is given an exception to report, together with a flag and a path.
 */
#pragma once

#include "host/Application/HostServicesExport.h"

namespace Common {
class Exception;
class Path;
} // namespace Common

namespace Oru {

class HOST_SERVICES_EXPORT IExceptionReporter
{
public:
    virtual ~IExceptionReporter();
    virtual void ReportException(const Common::Exception& exception, bool flag,
                                 const Common::Path& path) = 0;
};

} // namespace Oru
