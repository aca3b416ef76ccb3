/*
 * Checks the in-memory store that keeps integers and string lists under wide-string keys, reading
 * values back through the typed getters, the whole-map getters and GetKeys. Each test builds a
 * store of its own, so no state passes from one to the next. The rules held here are that a key
 * has one value of one kind at a time, that reading an unset key or the wrong kind yields 0 or an
 * empty list instead of failing, and that GetKeys follows the order of first setting.
 */
#include "host/Application/MemoryStateData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::wstring>;

TEST(MemoryStateData, aKeyNeverSetReadsAsZeroOrEmptyAndIsNotListed)
{
    HostServices::MemoryStateData data;
    EXPECT_EQ(data.GetInteger(L"maxHistoryItems"), 0u);
    EXPECT_TRUE(data.GetStringList(L"MRUHistoryItems").empty());
    EXPECT_TRUE(data.GetKeys().empty());
}

TEST(MemoryStateData, aKeyNeverSetReadsAsZeroBesideKeysThatAre)
{
    HostServices::MemoryStateData data;
    data.SetInteger(L"maxHistoryItems", 4294967295u, true);
    data.SetStringList(L"MRUHistoryItems", {L"file:///a"}, true);
    EXPECT_EQ(data.GetInteger(L"other"), 0u);
    EXPECT_TRUE(data.GetStringList(L"other").empty());
}

TEST(MemoryStateData, keysAreListedOnceInTheOrderFirstSet)
{
    HostServices::MemoryStateData data;
    data.SetStringList(L"MRUHistoryItems", {L"file:///a"}, true);
    data.SetInteger(L"maxHistoryItems", 4, true);
    data.SetStringList(L"MRUHistoryItems", {L"file:///b"}, true);
    // Setting MRUHistoryItems a second time must neither list it twice nor move it behind
    // maxHistoryItems.
    EXPECT_EQ(data.GetKeys(), (Keys{L"MRUHistoryItems", L"maxHistoryItems"}));
    EXPECT_EQ(data.GetInteger(L"maxHistoryItems"), 4u);
}

// Written in turn under one key, so that each list replaces a longer or a
// shorter one: the strings are kept packed, and where one ends matters.
TEST(MemoryStateData, listsComeBackInTheOrderWritten)
{
    HostServices::MemoryStateData data;
    // The empty strings at both ends must survive the round trip, and the empty list must leave
    // nothing of the list before it.
    const std::vector<Keys> lists = {
        {L"file:///z", L"file:///a", L"file:///m"},
        {L"", L"file:///only", L""},
        {L"file:///\U0001F600/n\u00E4me", L"x"},
        {},
        {L"file:///a"},
    };
    for (const Keys& list : lists) {
        data.SetStringList(L"MRUHistoryItems", list, true);
        EXPECT_EQ(data.GetStringList(L"MRUHistoryItems"), list);
        EXPECT_EQ(data.GetStringLists().at(L"MRUHistoryItems"), list);
    }
}

TEST(MemoryStateData, aKeySetAsTheOtherKindHoldsOnlyTheNewValue)
{
    HostServices::MemoryStateData data;
    data.SetInteger(L"key", 7, true);
    data.SetStringList(L"key", {L"x"}, true);
    EXPECT_EQ(data.GetInteger(L"key"), 0u);
    EXPECT_EQ(data.GetStringList(L"key"), Keys{L"x"});
    data.SetInteger(L"key", 8, true);
    EXPECT_TRUE(data.GetStringList(L"key").empty());
    EXPECT_EQ(data.GetKeys(), Keys{L"key"});
}

// Keys out of alphabetical order, and a copy that must not lean on the
// original: the reference host copies its state to merge another instance's.
TEST(MemoryStateData, aCopyKeepsItsKeysInOrderAndItsValuesApart)
{
    HostServices::MemoryStateData data;
    data.SetInteger(L"zeta", 1, true);
    data.SetStringList(L"alpha", {L"a"}, true);
    data.SetInteger(L"mid", 2, true);
    HostServices::MemoryStateData copy = data;
    // The copy was taken while alpha was a list. Turning it into an integer here, adding beta and
    // then replacing the whole original must leave the copy's three keys and their values as they
    // were.
    data.SetInteger(L"alpha", 9, true);
    data.SetInteger(L"beta", 3, true);
    data = HostServices::MemoryStateData();
    EXPECT_EQ(copy.GetKeys(), (Keys{L"zeta", L"alpha", L"mid"}));
    EXPECT_EQ(copy.GetStringList(L"alpha"), Keys{L"a"});
    EXPECT_EQ(copy.GetIntegers(),
              (std::map<std::wstring, std::uint32_t>{{L"mid", 2}, {L"zeta", 1}}));
    EXPECT_EQ(copy.GetStringLists().size(), 1u);
}

} // namespace
