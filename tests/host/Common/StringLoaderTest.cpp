/*
 * Checks that constructing a string table makes its texts available through the shared loader and
 * that destroying it withdraws them. The loader is a single instance used by all these tests, so
 * each table is a local whose scope decides how long its ids resolve.
 */
#include "host/Common/StringLoader.h"
#include "host/Common/Exception.h"
#include "host/Common/StaticStringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// These ids already contain the table number: 0xB7 is 183, in the bits above the low 16.
const Common::StaticStringTable::StringEntry fullIds[] = {
    {0xB70000, L"first"},
    {0xB70001, L"\u00FCber"},
};

const Common::StaticStringTable::StringEntry rowIndices[] = {
    {0, L"zero"},
    {1, L"one"},
};

TEST(StringLoader, tableTextsLiveAsLongAsTheTable)
{
    auto& loader = Common::StringLoader::Instance();
    {
        // The table must be gone before the checks after the block, which is why it has a scope of
        // its own.
        const Common::StaticStringTable table(183, fullIds, 2);
        EXPECT_EQ(loader.GetString(0xB70000), L"first");
        EXPECT_EQ(loader.GetString(0xB70001), L"\u00FCber");
    }
    EXPECT_FALSE(loader.HasString(0xB70000));
    EXPECT_THROW(loader.GetString(0xB70001), Common::Exception);
}

TEST(StringLoader, rowIndicesTakeTheTableNumber)
{
    const Common::StaticStringTable table(7, rowIndices, 2);
    // Row 1 of table 7 is found under (7 << 16) + 1 = 0x70001.
    EXPECT_EQ(Common::StringLoader::Instance().GetString(0x70001), L"one");
}

TEST(StringLoader, removingATableLeavesTheOthers)
{
    // Both tables share the same entries, so the table number alone tells their ids apart.
    const Common::StaticStringTable kept(8, rowIndices, 2);
    {
        const Common::StaticStringTable dropped(9, rowIndices, 2);
    }
    EXPECT_EQ(Common::StringLoader::Instance().GetString(0x80000), L"zero");
    EXPECT_FALSE(Common::StringLoader::Instance().HasString(0x90000));
}

TEST(StringLoader, unknownIdIsNamedInTheError)
{
    try {
        Common::StringLoader::Instance().GetString(0xB7FFFF);
        FAIL();
    } catch (const Common::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("0xB7FFFF"), std::string::npos) << e.what();
    }
}

} // namespace
