#include "fakes/FakeExceptionReporter.h"

#include "host/Common/Exception.h"

namespace TestFakes {

void FakeExceptionReporter::ReportException(const Common::Exception& exception, bool,
                                            const Common::Path&)
{
    // Reading the message is what a real reporter does first; a dangling
    // exception object shows up here under the sanitizers.
    (void)exception.GetExceptionMessage();
    ++reports;
}

} // namespace TestFakes
