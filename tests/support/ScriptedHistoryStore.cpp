/*
 * Wraps the real history store: each overridden operation goes through Enter, which logs a Call
 * and runs any set fault, and then on to the base class. A fault that throws thus stops the
 * operation before the base store changes. ShowOnly additionally replaces what the root node
 * shows, without touching the stored entries.
 */
#include "support/ScriptedHistoryStore.h"

#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace TestSupport {

namespace {

std::wstring Text(const Common::URI& uri)
{
    return Common::ToWString(uri.toString());
}

} // namespace

ScriptedHistoryStore::ScriptedHistoryStore() = default;
ScriptedHistoryStore::~ScriptedHistoryStore() = default;

boost::shared_ptr<Persistence::DirectoryNode>
ScriptedHistoryStore::ResolveNode(const Common::URI& uri, Common::ILogContext& log,
                                  unsigned int flags)
{
    // The Call fields are filled in the order operation, URI text, name, flag and number;
    // operations without one of these leave it empty, false or 0.
    Enter(Call{"ResolveNode", Text(uri), {}, false, flags});
    // Tests may call the store directly, past the resolver's observer, so the flags are checked
    // here as well.
    EXPECT_EQ(flags, 0x70u) << "ResolveNode flags for " << uri.toString();
    return HistoryStore::ResolveNode(uri, log, flags);
}

boost::shared_ptr<Persistence::DirectoryNode>
ScriptedHistoryStore::GetRootNode(Common::ILogContext& log)
{
    Enter(Call{"GetRootNode", {}, {}, false, 0});
    // The substitute root keeps the real URI and display name but has `shownOnly` as its single
    // child. GetItemCount still asks the base store, so the count and the visible children can
    // differ.
    if (shownOnly) {
        const auto root = HistoryStore::GetRootNode(log);
        return boost::make_shared<Persistence::DirectoryNode>(
            root->GetURI(), root->GetDisplayName(),
            Persistence::DirectoryNode::Children{shownOnly});
    }
    return HistoryStore::GetRootNode(log);
}

void ScriptedHistoryStore::ShowOnly(boost::shared_ptr<Persistence::DirectoryNode> entry)
{
    // An empty pointer brings the real entries back, since GetRootNode tests it at each call.
    shownOnly = std::move(entry);
}

void ScriptedHistoryStore::SetMaxHistoryItems(std::uint32_t count)
{
    // The new maximum goes into the number field that ResolveNode uses for its flags.
    Enter(Call{"SetMaxHistoryItems", {}, {}, false, count});
    HistoryStore::SetMaxHistoryItems(count);
}

std::uint32_t ScriptedHistoryStore::GetMaxHistoryItems() const
{
    // Even const queries are logged, so a test that compares the whole log must reckon with them.
    Enter(Call{"GetMaxHistoryItems", {}, {}, false, 0});
    return HistoryStore::GetMaxHistoryItems();
}

std::uint32_t ScriptedHistoryStore::GetItemCount() const
{
    Enter(Call{"GetItemCount", {}, {}, false, 0});
    return HistoryStore::GetItemCount();
}

void ScriptedHistoryStore::ClearHistory()
{
    Enter(Call{"ClearHistory", {}, {}, false, 0});
    HistoryStore::ClearHistory();
}

void ScriptedHistoryStore::RecordOpened(const Common::URI& uri, const std::wstring& name, bool flag)
{
    Enter(Call{"RecordOpened", Text(uri), name, flag, 0});
    HistoryStore::RecordOpened(uri, name, flag);
}

void ScriptedHistoryStore::RecordSaved(const Common::URI& uri, const std::wstring& name, bool flag)
{
    Enter(Call{"RecordSaved", Text(uri), name, flag, 0});
    HistoryStore::RecordSaved(uri, name, flag);
}

void ScriptedHistoryStore::FailOn(const std::string& operation, std::function<void()> raise)
{
    faults.FailOn(operation, std::move(raise));
}

std::size_t ScriptedHistoryStore::Count(const std::string& operation) const
{
    // Calls whose fault threw are counted too, because they were logged before it ran.
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const Call& call) { return call.operation == operation; }));
}

void ScriptedHistoryStore::Enter(Call call) const
{
    // The name is copied before the Call is moved into the log, as `call.operation` can no longer
    // be relied on afterwards.
    const std::string operation = call.operation;
    calls.push_back(std::move(call));
    faults.Enter(operation);
}

} // namespace TestSupport
