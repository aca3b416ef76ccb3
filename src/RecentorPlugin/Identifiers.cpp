/*
 * Defines the strings declared in Identifiers.h, two of them taken from host constants so that
 * both sides use the same text.
 */
#include "Identifiers.h"

#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"
#include "host/Persistence/HistoryStore.h"

namespace Recentor {

// Built while the module loads, so static initialisers in other source files must not read these
// strings: the order between files is not fixed.
const std::wstring HistoryPluginName = L"RecentorPlugin";
const std::wstring PreferencesPluginName = L"RecentorPluginPreferences";
// Repeats the plug-in name after the last dot; change both together.
const std::wstring HistoryPluginId = L"RecentorPlugin.plugin.RecentorPlugin";
const std::wstring PreferencesPluginId = L"RecentorPlugin.plugin.RecentorPluginPreferences";
const std::wstring DispatcherPluginId = OtdPluginInterfaces::DispatcherPluginId;
const std::wstring HistoryUri = Persistence::HistoryStoreUri;
const std::wstring MaxHistoryItemsKey = L"maxHistoryItems";
const std::wstring HistoryItemsKey = L"MRUHistoryItems";
const std::wstring PreferencesPageId = L"RecentorPlugin_Options";
const std::wstring PreferencesHelpTopic = L"Client/dl_preferences_history.html";
const std::wstring PreferencesFileName = L"RecentorPluginPreferences.xml";
const std::wstring PreferencesDialogName = L"RecentorPluginPreferencesDialog";

} // namespace Recentor
