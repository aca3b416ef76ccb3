#include "host/Kit/State/AtomicFileWriter.h"
#include "host/Kit/State/OpenFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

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

TEST_F(ClosedStandardInputTest, aFolderOpenedAsDescriptorZeroIsOpenAndClosedAfter)
{
    CloseStandardInput();
    {
        const HostKit::OpenFolder folder(dir.path());
        ASSERT_EQ(folder.Descriptor(), 0);
        EXPECT_TRUE(folder.IsOpen());
    }
    EXPECT_TRUE(IsFree(0));
}

TEST_F(ClosedStandardInputTest, aTemporaryOpenedAsDescriptorZeroReplacesTheFileAndLeavesNothing)
{
    const HostKit::OpenFolder folder(dir.path());
    CloseStandardInput();
    EXPECT_EQ(HostKit::AtomicFileWriter::WriteIn(folder, QStringLiteral("state.json"), "saved"),
              QString());
    QFile file(dir.filePath(QStringLiteral("state.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("saved"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("state.json")});
}

} // namespace
