/*
 * Checks the exact line that reporting an exception writes to standard error. Each row picks the
 * kind of exception and the document it concerns; the fixture builds both, the test passes them to
 * the reporter while the stream is captured, and the text is compared whole.
 */
#include "host/Kit/Services/ExceptionReporter.h"
#include "host/Kit/Services/MainWindowHandle.h"
#include "host/Kit/Services/MessageService.h"

#include "host/Common/OruException.h"
#include "host/Common/Path.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <string>

namespace {

// A failure as it reaches the reporter, and the error line a logging host
// writes for it: where it was raised and what it concerns go in brackets.
struct ReportCase
{
    const char* name;
    bool framework;
    const wchar_t* concerning;
    const char* details;
};

void PrintTo(const ReportCase& row, std::ostream* out)
{
    *out << row.name;
}

class ExceptionReporterTest : public ::testing::TestWithParam<ReportCase>
{
protected:
    // Returned through the base type, so the reporter gets a plain Exception reference and has to
    // discover at run time whether a file and line are available.
    std::unique_ptr<Common::Exception> Failure() const
    {
        if (GetParam().framework)
            return std::make_unique<Common::OruException>("Store.cpp", 12, L"the store is gone");
        return std::make_unique<Common::Exception>(L"the store is gone");
    }

    // An empty text stands for a report that concerns no document, which then must add nothing to
    // the line.
    Common::Path Concerning() const { return {GetParam().concerning, std::wstring()}; }

    HostKit::ExceptionReporter reporter{boost::make_shared<HostKit::MessageService>(
        boost::make_shared<HostKit::MainWindowHandle>(), true)};
};

TEST_P(ExceptionReporterTest, showsTheMessageAsAnErrorWithWhereAndWhatInTheDetails)
{
    const auto failure = Failure();
    ::testing::internal::CaptureStderr();
    reporter.ReportException(*failure, true, Concerning());
    const std::string written = ::testing::internal::GetCapturedStderr();

    // Equality rather than a search, so extra output or a stray pair of empty brackets fails. A
    // row without details expects the line to end right after the message.
    const std::string error = QCoreApplication::applicationName().toStdString() +
                              ": error: the store is gone" + GetParam().details + "\n";
    EXPECT_EQ(written, error);
}

// When both details are present they share one pair of brackets, with the origin before the
// document.
INSTANTIATE_TEST_SUITE_P(
    Failures, ExceptionReporterTest,
    ::testing::Values(ReportCase{"hostFailure", false, L"", ""},
                      ReportCase{"hostFailureConcerningADocument", false, L"/home/ana/a.txt",
                                 " (Concerning /home/ana/a.txt.)"},
                      ReportCase{"frameworkFailure", true, L"", " (Raised in Store.cpp, line 12.)"},
                      ReportCase{"frameworkFailureConcerningADocument", true, L"/home/ana/a.txt",
                                 " (Raised in Store.cpp, line 12. Concerning /home/ana/a.txt.)"}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

} // namespace
