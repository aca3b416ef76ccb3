/*
 * Checks that a StateLock shuts out a second holder, gives the reason, and frees the lock when the
 * object is destroyed. Acquire returns an empty QString once the lock is held, and the inner
 * scopes decide when a holder goes.
 */
#include "host/Kit/State/StateLock.h"

#include "ClosedStandardInputTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class StateLockTest : public ::testing::Test
{
protected:
    QString LockPath() const { return dir.filePath(QStringLiteral("state.json.lock")); }

    QTemporaryDir dir;
};

// The kernel ties a lock to an open file, so a second lock taken in this
// process meets the first as another instance's would.
TEST_F(StateLockTest, aLockHeldElsewhereIsRefusedNamingTheOtherInstance)
{
    HostKit::StateLock held(LockPath());
    ASSERT_EQ(held.Acquire(0), QString());

    HostKit::StateLock waiting(LockPath());
    const QString reason = waiting.Acquire(20);
    EXPECT_TRUE(reason.contains(QStringLiteral("another instance of the application kept")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(LockPath()))) << reason.toStdString();
}

TEST_F(StateLockTest, aLockIsFreeAgainOnceItsHolderIsGone)
{
    {
        HostKit::StateLock held(LockPath());
        ASSERT_EQ(held.Acquire(0), QString());
    }
    HostKit::StateLock next(LockPath());
    EXPECT_EQ(next.Acquire(0), QString());
}

// A newly opened file gets the lowest free descriptor, so with standard input closed the lock file
// becomes number 0, which must count as open and be closed again.
TEST_F(ClosedStandardInputTest, aLockOpenedAsDescriptorZeroIsTakenAndGivenBack)
{
    const QString path = dir.filePath(QStringLiteral("state.json.lock"));
    CloseStandardInput();
    {
        HostKit::StateLock held(path);
        EXPECT_EQ(held.Acquire(0), QString());
        EXPECT_FALSE(IsFree(0));
    }
    EXPECT_TRUE(IsFree(0));
}

} // namespace
