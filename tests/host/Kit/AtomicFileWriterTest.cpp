/*
 * Checks that a folder handle and an atomic write treat descriptor 0 like any other, now that the
 * fixture has freed it for the next open to receive.
 */
#include "host/Kit/State/AtomicFileWriter.h"
#include "host/Kit/State/OpenFolder.h"

#include "ClosedStandardInputTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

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
    // Closed only after the folder is open, so that the next file opened, the writer's temporary,
    // gets 0 instead of the folder.
    CloseStandardInput();
    EXPECT_EQ(HostKit::AtomicFileWriter::WriteIn(folder, QStringLiteral("state.json"), "saved"),
              QString());
    QFile file(dir.filePath(QStringLiteral("state.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("saved"));
    // Hidden entries are listed too, so a leftover temporary with a dot name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("state.json")});
}

} // namespace
