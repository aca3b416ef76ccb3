#pragma once

#include "fakes/FaultPoints.h"
#include "host/Persistence/HistoryStore.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// The reference history store, with a log of the calls it receives and a way
// to make any of them fail: FailOn("RecordOpened", raise) calls `raise`
// ahead of the store's work on every call until cleared with an empty one;
// when it throws, the work is skipped. ResolveNode fails the test unless it
// gets the flags 0x70.
class ScriptedHistoryStore : public Persistence::HistoryStore
{
public:
    ScriptedHistoryStore();
    ~ScriptedHistoryStore() override;

    boost::shared_ptr<Persistence::DirectoryNode>
    ResolveNode(const Common::URI& uri, Common::ILogContext& log, unsigned int flags) override;
    boost::shared_ptr<Persistence::DirectoryNode> GetRootNode(Common::ILogContext& log) override;

    void SetMaxHistoryItems(std::uint32_t count) override;
    std::uint32_t GetMaxHistoryItems() const override;
    std::uint32_t GetItemCount() const override;
    void ClearHistory() override;
    void RecordOpened(const Common::URI& uri, const std::wstring& name, bool flag) override;
    void RecordSaved(const Common::URI& uri, const std::wstring& name, bool flag) override;

    void FailOn(const std::string& operation, std::function<void()> raise);
    // Makes the root list this node as its only entry, whatever the store
    // holds: an entry another host's store might keep, e.g. one that names
    // no local file, which the reference store refuses to hold.
    void ShowOnly(boost::shared_ptr<Persistence::DirectoryNode> entry);
    // Calls of one operation so far; e.g. Count("ResolveNode").
    std::size_t Count(const std::string& operation) const;

    struct Call
    {
        std::string operation;
        std::wstring uri;  // for ResolveNode, RecordOpened and RecordSaved
        std::wstring name; // for RecordOpened and RecordSaved
        bool flag = false;
        unsigned int number = 0; // flags of ResolveNode, count of SetMaxHistoryItems
    };
    mutable std::vector<Call> calls;

private:
    void Enter(Call call) const;

    TestFakes::FaultPoints faults;
    boost::shared_ptr<Persistence::DirectoryNode> shownOnly;
};

} // namespace TestSupport
