/*
 * Follows one document through the history plug-in: the dispatcher announces it, the menu entry
 * shows it, a click opens it, and the state is saved and restored. The steps share one plug-in and
 * one store, so their order matters: the state is saved while the document is the sole entry, and
 * the store is changed before the restore.
 */
#include "HistoryPluginFixture.h"

#include "host/Application/MemoryStateData.h"

#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

using namespace TestSupport;
using testing::_;
using testing::Property;

namespace {

struct DocumentCase
{
    const char* row;
    const wchar_t* path;
    const wchar_t* menuText;
};

// The digit after the first ampersand is the menu key, so an ampersand in the name has to be
// doubled: "Tom & Jerry.txt" becomes "&1 Tom && Jerry.txt", while the tips keep the plain path.
const DocumentCase documentCases[] = {
    {"plainName", L"/home/ana/documents/notes.txt", L"&1 notes.txt"},
    {"unicodeNameAndFolder", L"/home/ana/Müller/日本語 ✓ 🎉.txt", L"&1 日本語 ✓ 🎉.txt"},
    {"ampersandInName", L"/home/ana/Tom & Jerry.txt", L"&1 Tom && Jerry.txt"},
    {"blanksAndPercent", L"/home/ana/my files/50% off #1.txt", L"&1 50% off #1.txt"},
};

// One document from the dispatcher's announcement to the saved state and
// back, with every text it passes through checked on the way.
class DocumentRoad : public HistoryPluginFixture, public testing::WithParamInterface<DocumentCase>
{
};

TEST_P(DocumentRoad, fromOpeningToTheSavedStateAndBack)
{
    const DocumentCase& row = GetParam();
    const std::wstring path = row.path;
    const std::wstring uri = FileUri(path);
    EXPECT_CALL(*host.messages, ShowMessage(_, _, _, _, _, _, _)).Times(0);

    dispatcher->DocumentOpened(Common::URI(uri, true), L"", false);

    const auto state = boost::make_shared<RecordingActionState>();
    EXPECT_TRUE(Update(L"ActionHistoryItem0", state));
    EXPECT_TRUE(state->visible);
    EXPECT_EQ(state->text, row.menuText);
    EXPECT_EQ(state->toolTip, path);
    EXPECT_EQ(state->statusTip, path);

    EXPECT_CALL(*dispatcher, OpenDocument(Property(&Common::URI::toString, Common::ToSString(uri)),
                                          std::wstring(), std::wstring(), 35, std::wstring()))
        .Times(1);
    EXPECT_TRUE(Execute(L"ActionHistoryItem0"));

    const auto data = boost::make_shared<HostServices::MemoryStateData>();
    State().SaveState(data);
    EXPECT_EQ(data->GetStringList(L"MRUHistoryItems"), std::vector<std::wstring>{uri});

    // With other.txt put in first, the exact one-path list below shows that restoring replaces
    // what the store holds instead of adding to it.
    Fill({L"/home/ana/other.txt"});
    State().RestoreState(data);
    EXPECT_EQ(EntryPaths(), std::vector<std::wstring>{path});
    const auto restored = boost::make_shared<RecordingActionState>();
    Update(L"ActionHistoryItem0", restored);
    EXPECT_EQ(restored->text, row.menuText);
    EXPECT_EQ(restored->toolTip, path);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentRoad, testing::ValuesIn(documentCases),
                         [](const auto& info) { return std::string(info.param.row); });

} // namespace
