#pragma once

#include "support/ScriptedHistoryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

// Each test gets a fresh reference history store (scripted, so that it can
// log and fail) under "zentrova.history://" and leaves a fresh plain one
// behind, so no entries travel between tests. Meanwhile every store lookup
// fails the test unless it carries the flags the module passes: 0x70 to
// Resolve, 0x71 to GetDirectoryNode.
class HistoryStoreFixture : public testing::Test
{
protected:
    static const std::wstring historyUri;

    HistoryStoreFixture();
    ~HistoryStoreFixture() override;

    // Puts another store (one without settings, say) under the history URI.
    static void RegisterStore(const boost::shared_ptr<Persistence::IFileStore>& other);
    // Leaves the history URI without a store, so that resolving it fails.
    static void UnregisterStore();

    // Makes the store hold these local paths as its entries, first to last,
    // raising its maximum if needed; the store's call log starts afresh.
    void Fill(const std::vector<std::wstring>& paths);
    // The store's entries as the module sees them through its root node.
    std::vector<std::wstring> EntryUris() const;
    std::vector<std::wstring> EntryPaths() const;
    std::vector<std::wstring> EntryNames() const;

    // The file URI text of a local path.
    static std::wstring FileUri(const std::wstring& path);

    boost::shared_ptr<ScriptedHistoryStore> store;
};

} // namespace TestSupport
