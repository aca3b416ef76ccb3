#include "host/Common/LogContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Standard error is pointed at a pipe for the test, and put back afterwards.
class LogContextOutput : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::fflush(stderr);
        savedError = ::dup(STDERR_FILENO);
        ASSERT_GE(savedError, 0);
        ASSERT_EQ(::dup2(pipeEnds[1], STDERR_FILENO), STDERR_FILENO);
        ::close(pipeEnds[1]);
    }

    void TearDown() override
    {
        Restore();
        if (pipeEnds[0] >= 0)
            ::close(pipeEnds[0]);
    }

    // Everything written since SetUp; once the last write end is closed the
    // read ends at what was written.
    std::string Written()
    {
        Restore();
        std::string text;
        char buffer[256];
        ssize_t count = 0;
        while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(count));
        return text;
    }

private:
    void Restore()
    {
        if (savedError < 0)
            return;
        std::fflush(stderr);
        ::dup2(savedError, STDERR_FILENO);
        ::close(savedError);
        savedError = -1;
    }

    int pipeEnds[2] = {-1, -1};
    int savedError = -1;
};

TEST_F(LogContextOutput, writesOneLineWithTheLevelAndTheMessageInUtf8)
{
    Common::LogContext log;
    log.Log(2, L"Zustand \u00FCbersprungen");
    log.Log(0, L"");
    EXPECT_EQ(Written(), "[2] Zustand \xC3\xBC"
                         "bersprungen\n[0] \n");
}

} // namespace
