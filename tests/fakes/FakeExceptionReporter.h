/*
 * Declares a reporter that counts the exceptions handed to it, whatever the flag and path say.
 */
#pragma once

#include "host/Application/IExceptionReporter.h"

namespace TestFakes {

class FakeExceptionReporter : public Oru::IExceptionReporter
{
public:
    void ReportException(const Common::Exception& exception, bool flag,
                         const Common::Path& path) override;

    int reports = 0;
};

} // namespace TestFakes
