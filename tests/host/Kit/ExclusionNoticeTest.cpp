/*
 * Checks that a status bar explains why a document was not added to the recent ones. The notice is
 * tied to a dispatcher, a location service and a status bar; the dispatcher announces a path as
 * opened or saved, and a message must appear only when that path lies inside the excluded folder.
 */
#include "host/Kit/Documents/ExclusionNotice.h"
#include "host/Kit/Documents/DocumentDispatcher.h"

#include "support/MockLocationService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QStatusBar>

#include <ostream>
#include <string>

namespace {

// Announces a document as a host's dispatcher does once it opened or saved it.
class AnnouncingDispatcher : public HostKit::DocumentDispatcher
{
public:
    // Announces without opening anything, so the paths in the rows need not exist.
    void OpenPath(const QString& path) override { AnnounceOpened(path); }
    void Saved(const QString& path) { AnnounceSaved(path); }
};

struct AnnouncedRow
{
    const char* name;
    bool saved;
    const char* path;
    bool noticed;
};

void PrintTo(const AnnouncedRow& row, std::ostream* out)
{
    *out << row.name;
}

class ExclusionNoticeTest : public ::testing::TestWithParam<AnnouncedRow>
{
};

TEST_P(ExclusionNoticeTest, theStatusBarNamesTheExcludedFolderForADocumentInsideIt)
{
    // Once an expectation is set, a GetLocation call with other arguments fails the test.
    const auto locations = boost::make_shared<TestSupport::MockLocationService>();
    // The folder the module excludes: asked for with the same name and flag.
    EXPECT_CALL(*locations, GetLocation(std::wstring(), true))
        .WillRepeatedly(::testing::Return(L"/srv/scratch"));
    AnnouncingDispatcher dispatcher;
    QStatusBar statusBar;
    // Has to exist before the announcement to hear it, and is declared last so that it is
    // destroyed before the dispatcher and status bar it was given.
    const HostKit::ExclusionNotice notice(dispatcher, locations, &statusBar);

    const QString path = QLatin1String(GetParam().path);
    if (GetParam().saved)
        dispatcher.Saved(path);
    else
        dispatcher.OpenPath(path);

    EXPECT_EQ(statusBar.currentMessage(),
              GetParam().noticed
                  ? QStringLiteral("Not added to recent documents: inside the excluded folder "
                                   "/srv/scratch")
                  : QString());
}

// Opening and saving are paired with both folders, so neither announcement can be left unhandled
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Documents, ExclusionNoticeTest,
    ::testing::Values(AnnouncedRow{"openedInside", false, "/srv/scratch/notes.txt", true},
                      AnnouncedRow{"savedInside", true, "/srv/scratch/notes.txt", true},
                      AnnouncedRow{"openedOutside", false, "/srv/projects/notes.txt", false},
                      AnnouncedRow{"savedOutside", true, "/srv/projects/notes.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
