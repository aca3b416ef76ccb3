// The plug-in remembers the texts it builds for an entry; what it shows must
// be exactly what building them afresh shows, whatever happened in between.

#include "HistoryPluginFixture.h"

#include "support/RecordingQtActionState.h"

#include "host/Application/MemoryStateData.h"

#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <malloc.h>

#include <functional>

using namespace TestSupport;

namespace {

using Calls = std::vector<std::wstring>;

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

class RememberedTexts : public HistoryPluginFixture
{
protected:
    // The calls a refresh of every position makes on fresh action states,
    // plain ones or those of a Qt host, whose texts arrive as QStrings.
    template <typename State = RecordingActionState> std::vector<Calls> Refresh()
    {
        std::vector<Calls> refresh;
        for (std::uint32_t position = 0; position < 10; ++position) {
            const auto state = boost::make_shared<State>();
            Actions().HandleAction(ActionId(position), true, state, false);
            refresh.push_back(state->calls);
        }
        return refresh;
    }

    // The calls of one update of the first action, `during` run from
    // inside its SetText.
    template <typename State> Calls UpdateFirstWhile(std::function<void()> during)
    {
        const auto state = boost::make_shared<State>();
        state->FailOn("SetText", std::move(during));
        Actions().HandleAction(ActionId(0), true, state, false);
        return state->calls;
    }

    static std::wstring ActionId(std::uint32_t position)
    {
        return L"ActionHistoryItem" + std::to_wstring(position);
    }

    // The same refresh worked out from the store's entries without any memory.
    std::vector<Calls> RefreshBuiltAfresh() const
    {
        Common::NullLogContext log;
        const auto entries = store->GetRootNode(log)->GetChildren();
        std::vector<Calls> refresh;
        for (std::size_t position = 0; position < 10; ++position) {
            const bool shown = position < entries.size();
            Calls calls{shown ? L"SetVisible(true)" : L"SetVisible(false)", L"IsVisible"};
            if (shown) {
                std::wstring name = entries[position]->GetDisplayName().AsString();
                for (std::size_t at = name.find(L'&'); at != std::wstring::npos;
                     at = name.find(L'&', at + 2))
                    name.insert(at, 1, L'&');
                const std::wstring path =
                    Common::PathFromURI(entries[position]->GetURI()).AsString();
                const std::wstring number =
                    position == 9 ? L"1&0" : L"&" + std::to_wstring(position + 1);
                calls.push_back(L"SetText(" + number + L" " + name + L")");
                calls.push_back(L"SetToolTip(" + path + L")");
                calls.push_back(L"SetStatusTip(" + path + L")");
            }
            refresh.push_back(calls);
        }
        return refresh;
    }

    void Restore(const std::vector<std::wstring>& paths)
    {
        const auto data = boost::make_shared<HostServices::MemoryStateData>();
        data->SetInteger(L"maxHistoryItems", 10, true);
        std::vector<std::wstring> uris;
        for (const auto& path : paths)
            uris.push_back(FileUri(path));
        data->SetStringList(L"MRUHistoryItems", uris, true);
        State().RestoreState(data);
    }

    // The same URI under another display name, as a store that tells two
    // documents of one name apart would show it.
    void Rename(const std::wstring& path, const std::wstring& displayName)
    {
        store->ShowOnly(boost::make_shared<Persistence::DirectoryNode>(
            Common::URI(FileUri(path), true), Common::Path(std::wstring(), displayName)));
    }
};

TEST_F(RememberedTexts, everyRefreshShowsWhatBuildingAfreshShows)
{
    const std::wstring a = Document(L"a.txt");
    const std::wstring b = Document(L"Notes & plans.odt");
    const std::wstring c = Document(L"\u00dcbersicht M\u00e4rz.ods");
    store->SetMaxHistoryItems(10);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"record a", [&] { EmitOpened(a); }},
        {"record b", [&] { EmitOpened(b); }},
        {"record a again", [&] { EmitSaved(a); }},
        {"record c", [&] { EmitOpened(c); }},
        {"refresh unchanged", [] {}},
        {"clear", [&] { store->ClearHistory(); }},
        {"record b into the empty store", [&] { EmitOpened(b); }},
        {"restore c, a, b",
         [&] {
             Restore({c, a, b});
         }},
        {"restore b alone", [&] { Restore({b}); }},
        {"same URI, other name", [&] { Rename(b, L"Notes & plans.odt (2)"); }},
        {"the first name again", [&] { Rename(b, L"Notes & plans.odt"); }},
        {"another URI under that name", [&] { Rename(c, L"Notes & plans.odt"); }},
        {"back to the store's list", [&] { store->ShowOnly(nullptr); }},
        {"eleven documents",
         [&] {
             for (int index = 0; index < 11; ++index)
                 EmitOpened(Document(L"doc" + std::to_wstring(index) + L".txt"));
         }},
        // Each recording moves every entry down one place, to a number it
        // has not shown before.
        {"b recorded over a full list", [&] { EmitOpened(b); }},
        {"c recorded: b one place down", [&] { EmitOpened(c); }},
        {"a recorded: b two places down", [&] { EmitOpened(a); }},
        // Beyond the Basic Multilingual Plane a character takes two UTF-16 units.
        {"a name outside the BMP", [&] { EmitOpened(Document(L"Notizen \U0001F4DD.txt")); }},
    };
    // Both forms in turn, from the one memory: neither may show what the
    // other left behind, whichever of them first meets an entry.
    const auto refreshBoth = [this](bool qtFirst) {
        const auto expected = RefreshBuiltAfresh();
        if (qtFirst) {
            EXPECT_EQ(Refresh<RecordingQtActionState>(), expected) << "Qt first";
        }
        EXPECT_EQ(Refresh(), expected) << "wide";
        EXPECT_EQ(Refresh<RecordingQtActionState>(), expected) << "Qt";
        EXPECT_EQ(Refresh(), expected) << "wide again";
    };
    for (bool qtFirst : {false, true}) {
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(std::string("after: ") + name + (qtFirst ? " (Qt first)" : ""));
            step();
            refreshBoth(qtFirst);
        }
        store->ClearHistory();
    }
}

// A host call may come back into the plug-in and refresh the action again
// and again over other documents, until nothing remembered of the first is
// left: the texts still being handed over must stay those of the first.
TEST_F(RememberedTexts, aHostCallThatRefreshesAgainLeavesTheTextsBeingHandedOverIntact)
{
    const std::wstring first = Document(L"first & only.txt");
    const Calls expected{L"SetVisible(true)", L"IsVisible", L"SetText(&1 first && only.txt)",
                         L"SetToolTip(" + first + L")", L"SetStatusTip(" + first + L")"};
    const auto refreshOverOtherDocuments = [this] {
        for (int index = 0; index < 200; ++index) {
            EmitOpened(Document(L"other " + std::to_wstring(index) + L".txt"));
            Refresh<RecordingActionState>();
            Refresh<RecordingQtActionState>();
        }
    };
    EmitOpened(first);
    EXPECT_EQ(UpdateFirstWhile<RecordingActionState>(refreshOverOtherDocuments), expected);
    store->ClearHistory();
    EmitOpened(first);
    EXPECT_EQ(UpdateFirstWhile<RecordingQtActionState>(refreshOverOtherDocuments), expected);
}

// Each document of a long session is shown once at the top of the menu:
// what the plug-in keeps of them must stay bounded, or the host grows with
// every document opened.
TEST_F(RememberedTexts, aLongSessionOfNewDocumentsDoesNotGrowTheHost)
{
    store->SetMaxHistoryItems(10);
    const auto openAndShow = [this](int index) {
        EmitOpened(Document(L"session document " + std::to_wstring(index) + L".txt"));
        Update(L"ActionHistoryItem0", boost::make_shared<RecordingActionState>());
        store->calls.clear();
    };
    int index = 0;
    for (; index < 1000; ++index)
        openAndShow(index);
    const std::size_t before = HeapInUse();
    for (; index < 21000; ++index)
        openAndShow(index);
    // Texts kept for twenty thousand documents would take tens of megabytes.
    EXPECT_LT(HeapInUse(), before + 4 * 1024 * 1024);
}

TEST_F(RememberedTexts, anEntryWithoutALocalPathFailsEveryTimeItIsShown)
{
    store->ShowOnly(boost::make_shared<Persistence::DirectoryNode>(
        Common::URI("http://example.com/a.txt", true), Common::Path(std::wstring(), L"a.txt")));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto state = boost::make_shared<RecordingActionState>();
        EXPECT_THROW(Update(L"ActionHistoryItem0", state), Common::Exception) << attempt;
        EXPECT_EQ(state->calls, (Calls{L"SetVisible(true)", L"IsVisible"})) << attempt;
    }
}

} // namespace
