#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// A host may be started with its standard input closed (by a launcher, or
// `<&-`); descriptor 0 is then the next one opened, and as good as any.
class ClosedStandardInputTest : public ::testing::Test
{
protected:
    void CloseStandardInput()
    {
        saved = ::dup(0);
        ASSERT_GE(saved, 0);
        ASSERT_EQ(::close(0), 0);
    }

    void TearDown() override
    {
        if (saved < 0)
            return;
        ::dup2(saved, 0);
        ::close(saved);
    }

    static bool IsFree(int descriptor)
    {
        return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
    }

    QTemporaryDir dir;
    int saved = -1;
};
