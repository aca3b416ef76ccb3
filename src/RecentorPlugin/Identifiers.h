/*
 * Holds the names shared across the module, and the table that ties a recent-file action's id to
 * its position.
 */
#pragma once

#include <string>

namespace Recentor {

extern const std::wstring HistoryPluginName;
extern const std::wstring PreferencesPluginName;
extern const std::wstring HistoryPluginId;
extern const std::wstring PreferencesPluginId;
extern const std::wstring DispatcherPluginId;
extern const std::wstring HistoryUri;
extern const std::wstring MaxHistoryItemsKey;
extern const std::wstring HistoryItemsKey;
extern const std::wstring PreferencesPageId;
extern const std::wstring PreferencesHelpTopic;
extern const std::wstring PreferencesFileName;
extern const std::wstring PreferencesDialogName;

// The recent-file actions; the index in this table is the entry's position.
constexpr int HistoryItemActionCount = 10;
// A larger count without new ids would leave null pointers at the end, while surplus ids do not
// compile. ActionTextMemo sizes its per-position arrays by the same count and writes out its menu
// numbers one by one, so they must change together.
constexpr const wchar_t* HistoryItemActionIds[HistoryItemActionCount] = {
    L"ActionHistoryItem0", L"ActionHistoryItem1", L"ActionHistoryItem2", L"ActionHistoryItem3",
    L"ActionHistoryItem4", L"ActionHistoryItem5", L"ActionHistoryItem6", L"ActionHistoryItem7",
    L"ActionHistoryItem8", L"ActionHistoryItem9",
};
constexpr const wchar_t* HistoryPropertiesActionId = L"HistoryNodeProperties";

} // namespace Recentor
