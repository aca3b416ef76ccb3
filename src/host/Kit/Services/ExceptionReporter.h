#pragma once

#include "host/Application/IExceptionReporter.h"
#include "host/Kit/HostKitExport.h"

#include <boost/shared_ptr.hpp>

namespace HostKit {

class MessageService;

// Shows a framework failure as an error; where it was raised goes into the
// details, since that helps a developer but means nothing to a user.
class HOST_KIT_EXPORT ExceptionReporter : public Oru::IExceptionReporter
{
public:
    explicit ExceptionReporter(boost::shared_ptr<MessageService> messages);
    ~ExceptionReporter() override;

    void ReportException(const Common::Exception& exception, bool flag,
                         const Common::Path& path) override;

private:
    boost::shared_ptr<MessageService> messages;
};

} // namespace HostKit
