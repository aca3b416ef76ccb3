/*
 * Takes exception reports into a mock method, so that a test can match the exception, the flag and
 * the path together.
 */
#pragma once

#include "host/Application/IExceptionReporter.h"
#include "host/Common/Exception.h"
#include "host/Common/Path.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockExceptionReporter : public Oru::IExceptionReporter
{
public:
    MockExceptionReporter();
    ~MockExceptionReporter() override;

    MOCK_METHOD(void, ReportException,
                (const Common::Exception& exception, bool flag, const Common::Path& path),
                (override));
};

} // namespace TestSupport
