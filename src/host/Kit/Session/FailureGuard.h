#pragma once

#include "host/Kit/HostKitExport.h"

#include <boost/shared_ptr.hpp>

#include <functional>

namespace HostKit {

class ExceptionReporter;
class MessageService;

// Runs host work that calls into plug-ins or the file system and shows what
// fails instead of letting it end the application: framework failures go to
// the exception reporter, a Notice is shown as information, every other
// failure as an error.
class HOST_KIT_EXPORT FailureGuard
{
public:
    FailureGuard(boost::shared_ptr<MessageService> messages,
                 boost::shared_ptr<ExceptionReporter> reporter);

    // True when `work` finished without throwing.
    bool Run(const std::function<void()>& work) const;

private:
    boost::shared_ptr<MessageService> messages;
    boost::shared_ptr<ExceptionReporter> reporter;
};

} // namespace HostKit
