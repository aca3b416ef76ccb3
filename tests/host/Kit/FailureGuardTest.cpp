/*
 * Checks how a FailureGuard turns whatever a piece of work throws into one logged message and a
 * bool. Each row supplies a callable and the text expected for it. The guard and its reporter
 * share one MessageService set to log, so the outcome can be read from captured standard error.
 * One test body covers both the work that succeeds, where nothing may be logged, and the kinds of
 * failure, where Run must return false.
 */
#include "host/Kit/Session/FailureGuard.h"
#include "host/Kit/Services/ExceptionReporter.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Session/Notice.h"

#include "host/Common/OruException.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// What a host's work throws, and the message the user is shown for it.
struct FailureRow
{
    const char* name;
    std::function<void()> work;
    // The logged message after the application name; empty: nothing shown.
    std::string shown;
};

void PrintTo(const FailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class FailureGuardTest : public ::testing::TestWithParam<FailureRow>
{
};

TEST_P(FailureGuardTest, showsEachKindOfFailureOnceAndSaysWhetherTheWorkWasDone)
{
    // Logged messages go to standard error, as they do in a scripted run.
    const auto messages = boost::make_shared<HostKit::MessageService>(nullptr, true);
    const HostKit::FailureGuard guard(messages,
                                      boost::make_shared<HostKit::ExceptionReporter>(messages));

    ::testing::internal::CaptureStderr();
    // Run has to catch what the work throws; an exception that got out would end the test with
    // standard error still captured.
    const bool done = guard.Run(GetParam().work);
    const std::string log = ::testing::internal::GetCapturedStderr();

    // The empty text doubles as the sign of success: the one row that has it is the one whose work
    // throws nothing.
    EXPECT_EQ(done, GetParam().shown.empty());
    // Cuts after the first ": ", so "app: error: out of memory" leaves "error: out of memory".
    // Comparing all of the rest would also catch a second message.
    if (GetParam().shown.empty())
        EXPECT_EQ(log, std::string());
    else
        EXPECT_EQ(log.substr(log.find(": ") + 2), GetParam().shown + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureGuardTest,
    ::testing::Values(
        FailureRow{"none", [] {}, ""},
        FailureRow{"notice", [] { throw HostKit::Notice(L"The entry was removed."); },
                   "information: The entry was removed."},
        FailureRow{"frameworkFailure",
                   [] { throw Common::OruException("Store.cpp", 42, L"The store is locked."); },
                   "error: The store is locked. (Raised in Store.cpp, line 42.)"},
        FailureRow{"hostFailure", [] { throw Common::Exception(L"The disk is full."); },
                   "error: The disk is full."},
        FailureRow{"standardFailure", [] { throw std::runtime_error("out of memory"); },
                   "error: out of memory"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
