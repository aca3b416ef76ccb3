/*
 * Lets callers limit, empty and feed the history without depending on the class that keeps it;
 * HistoryStore implements it beside IFileStore.
 */
#pragma once

#include "host/Persistence/PersistenceExport.h"

#include <cstdint>
#include <string>

namespace Common {
class URI;
} // namespace Common

namespace Persistence {

// The history store's settings: capacity, count, clearing and recording.
class PERSISTENCE_EXPORT IRecentorSettings
{
public:
    virtual ~IRecentorSettings();
    virtual void SetMaxHistoryItems(std::uint32_t count) = 0;
    virtual std::uint32_t GetMaxHistoryItems() const = 0;
    virtual std::uint32_t GetItemCount() const = 0;
    virtual void ClearHistory() = 0;
    // HistoryStore ignores `name` and `flag` and derives the display name from the URI.
    virtual void RecordOpened(const Common::URI& uri, const std::wstring& name, bool flag) = 0;
    virtual void RecordSaved(const Common::URI& uri, const std::wstring& name, bool flag) = 0;
};

} // namespace Persistence
