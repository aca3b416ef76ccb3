/*
 * Tests a dispatcher through a subclass that records paths instead of opening documents. One part
 * asks whether a URI can be opened, for a file, a folder, a missing name and a URI that is not
 * local. The other sends a URI through OpenDocument and checks that the same local path arrives at
 * OpenPath.
 */
#include "host/Kit/Documents/DocumentDispatcher.h"

#include "host/Common/Exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

// Opens what a host would, recording the paths it was given.
class OpeningDispatcher : public HostKit::DocumentDispatcher
{
public:
    void OpenPath(const QString& path) override { opened << path; }

    QStringList opened;
};

// What a host's own code may ask the dispatcher before it opens anything.
struct CanOpenRow
{
    const char* name;
    // A function rather than a value, because the temporary folder exists only once the fixture is
    // built, long after the rows are.
    std::function<Common::URI(const QDir&)> uri;
    bool canOpen;
};

void PrintTo(const CanOpenRow& row, std::ostream* out)
{
    *out << row.name;
}

class CanOpenDocumentTest : public ::testing::TestWithParam<CanOpenRow>
{
protected:
    // Makes the file and the folder that the rows name; gone.txt is left out on purpose, for the
    // missing row.
    void SetUp() override
    {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
    }

    QTemporaryDir dir;
};

TEST_P(CanOpenDocumentTest, answersForLocalRegularFilesOnly)
{
    OpeningDispatcher dispatcher;
    EXPECT_EQ(dispatcher.CanOpenDocument(GetParam().uri(QDir(dir.path()))), GetParam().canOpen);
}

Common::URI Local(const QDir& dir, const char* name)
{
    return HostKit::DocumentDispatcher::URIOf(dir.filePath(QLatin1String(name)));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, CanOpenDocumentTest,
    ::testing::Values(
        CanOpenRow{"regularFile", [](const QDir& dir) { return Local(dir, "notes.txt"); }, true},
        CanOpenRow{"folder", [](const QDir& dir) { return Local(dir, "folder"); }, false},
        CanOpenRow{"missing", [](const QDir& dir) { return Local(dir, "gone.txt"); }, false},
        CanOpenRow{"notLocal", [](const QDir&) { return Common::URI("zentrova.history://", true); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentDispatcherTest, aRecentEntryOpensByItsLocalPathAndAnswersTrue)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("notes.txt"));
    OpeningDispatcher dispatcher;

    EXPECT_TRUE(
        dispatcher.OpenDocument(HostKit::DocumentDispatcher::URIOf(path), L"", L"", 0, L""));
    // Comparing the whole list also proves that OpenPath ran exactly once.
    EXPECT_EQ(dispatcher.opened, QStringList{path});
}

} // namespace
