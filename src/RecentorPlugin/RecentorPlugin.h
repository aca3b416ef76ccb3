/*
 * Links the host to the history store. Document signals, connected in the constructor, write to
 * the store, while host calls read it back for menu items and saved state. The list itself stays
 * in the store and is looked up on each call, so positions are checked against its current length.
 */
#pragma once

#include "framework/ActionTargetBase.h"
#include "framework/IState.h"
#include "framework/PluginBase.h"
#include "host/sigslot/sigslot.h"

#include <cstdint>
#include <string>

namespace Common {
class Exception;
class URI;
} // namespace Common
namespace Persistence {
class IRecentorSettings;
}

namespace Recentor {

// The history plug-in: records what the dispatcher opens and saves, serves
// the recent-file actions and the properties action, and carries the history
// through the host's saved state.
class RecentorPlugin : public Oru::ActionTargetBase,
                       public Oru::PluginBase,
                       public Oru::IState,
                       public sigslot::has_slots<sigslot::single_threaded>
{
public:
    RecentorPlugin();
    ~RecentorPlugin() override;

    const std::wstring& GetId() const override;
    // A probe only tells whether the id is known and wins over update; without either, the action
    // runs.
    bool HandleAction(const std::wstring& actionId, bool update,
                      boost::shared_ptr<Oru::IActionState> state, bool probe) override;
    void SaveState(boost::shared_ptr<Oru::IStateData> data) override;
    // Does nothing unless the maximum's key was saved; an empty saved list leaves the present
    // history uncleared.
    void RestoreState(boost::shared_ptr<Oru::IStateData> data) override;

    void OnDocumentOpened(const Common::URI& uri, const std::wstring& name, bool flag);
    void OnDocumentSaved(const Common::URI& uri, const std::wstring& name, bool flag);

private:
    using RecordFunction = void (Persistence::IRecentorSettings::*)(const Common::URI&,
                                                                    const std::wstring&, bool);

    // The member pointer selects RecordOpened or RecordSaved, so both share the exclusion check
    // and error report.
    void Record(RecordFunction record, const Common::URI& uri, const std::wstring& name, bool flag);
    bool IsExcludedLocation(const Common::URI& uri);

    void UpdateHistoryItem(std::uint32_t position, boost::shared_ptr<Oru::IActionState> state);
    void OpenHistoryItem(std::uint32_t position);
    bool UpdateHistoryProperties(boost::shared_ptr<Oru::IActionState> state);
    bool ShowHistoryProperties();

    // Cap on the maximum when saving and restoring: with 10, a stored 25 becomes 10 and 4 stays 4.
    std::uint32_t maxItems;
};

} // namespace Recentor
