#include "RecentorPlugin.h"

#include "ActionTextMemo.h"
#include "BoundaryGuard.h"
#include "ErrorReports.h"
#include "Identifiers.h"
#include "ModuleAccess.h"
#include "PreferencesDialog.h"

#include "framework/IActionState.h"
#include "framework/IQtActionState.h"
#include "framework/IStateData.h"
#include "host/Application/IApplication.h"
#include "host/Application/IExceptionReporter.h"
#include "host/Application/ILocationService.h"
#include "host/Application/IMainWindow.h"
#include "host/Application/IMessageService.h"
#include "host/Application/IPluginManager.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/OruException.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/CommonWidgets/CommonDialog.h"
#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/FileStoreManager.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace Recentor {

namespace {

constexpr int OpenDocumentFlags = 35;
constexpr std::uint32_t NoPosition = HistoryItemActionCount;

boost::shared_ptr<Persistence::DirectoryNode> HistoryRoot(Common::ILogContext& log)
{
    return Persistence::FileStoreManager::Instance().GetDirectoryNode(HistoryStoreUri(), log,
                                                                      RootNodeFlags);
}

constexpr bool ActionIdsDifferOnlyInTheirLastDigit()
{
    using Traits = std::char_traits<wchar_t>;
    const std::size_t length = Traits::length(HistoryItemActionIds[0]);
    for (int position = 0; position < HistoryItemActionCount; ++position) {
        const wchar_t* id = HistoryItemActionIds[position];
        if (Traits::length(id) != length ||
            Traits::compare(id, HistoryItemActionIds[0], length - 1) ||
            id[length - 1] != L'0' + position)
            return false;
    }
    return true;
}
static_assert(ActionIdsDifferOnlyInTheirLastDigit(), "HistoryItemPosition relies on it");

// Exact and case-sensitive. The recent-file identifiers differ only in
// their last character, so that character picks the one identifier worth
// comparing; NoPosition when it is no recent-file action.
std::uint32_t HistoryItemPosition(const std::wstring& actionId)
{
    const std::wstring_view firstId = HistoryItemActionIds[0];
    if (actionId.size() != firstId.size())
        return NoPosition;
    const wchar_t last = actionId.back();
    if (last < L'0' || last > L'9')
        return NoPosition;
    const auto position = static_cast<std::uint32_t>(last - L'0');
    const bool equal =
        std::wmemcmp(actionId.data(), HistoryItemActionIds[position], actionId.size()) == 0;
    return equal ? position : NoPosition;
}

// Refreshes find the same entries again and again (bench_history:
// BM_RefreshTextsUnchanged); one memo serves every plug-in of the module.
ActionTextMemo& Memo()
{
    static ActionTextMemo memo;
    return memo;
}

std::vector<std::wstring> EntryUris(const Persistence::DirectoryNode& root, std::uint32_t limit)
{
    const auto& entries = root.GetChildren();
    const std::size_t count = std::min<std::size_t>(entries.size(), limit);
    std::vector<std::wstring> uris;
    uris.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        uris.push_back(Common::ToWString(entries[index]->GetURI().toString()));
    return uris;
}

void EnterEntries(const boost::shared_ptr<Persistence::IRecentorSettings>& settings,
                  const std::vector<std::wstring>& uris, Common::ILogContext& log)
{
    if (uris.empty())
        return;
    // The settings are the store itself. Were the store to lack the interface
    // that enters entries, clearing first would lose the history for nothing.
    const auto store = boost::dynamic_pointer_cast<Persistence::IFileStore>(settings);
    if (!store)
        return;
    settings->ClearHistory();
    for (const auto& uri : uris)
        store->ResolveNode(Common::URI(uri, true), log, ResolveFlags);
}

bool HasKey(const std::vector<std::wstring>& keys, const std::wstring& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

RecentorPlugin::RecentorPlugin() : maxItems(10)
{
    const auto dispatcher = GetDispatcherPlugin();
    if (dispatcher && SharesSignalHeader(*dispatcher)) {
        dispatcher->DocumentOpened.connect(this, &RecentorPlugin::OnDocumentOpened);
        dispatcher->DocumentSaved.connect(this, &RecentorPlugin::OnDocumentSaved);
    }
}

// has_slots disconnects from whatever signals are still connected.
RecentorPlugin::~RecentorPlugin() = default;

const std::wstring& RecentorPlugin::GetId() const
{
    return HistoryPluginId;
}

// Recording

// Guarded: not even a failure of the error report (the host gone, its
// message service failing) may reach the dispatcher's emission.
void RecentorPlugin::OnDocumentOpened(const Common::URI& uri, const std::wstring& name, bool flag)
{
    Guarded("OnDocumentOpened",
            [&] { Record(&Persistence::IRecentorSettings::RecordOpened, uri, name, flag); });
}

void RecentorPlugin::OnDocumentSaved(const Common::URI& uri, const std::wstring& name, bool flag)
{
    Guarded("OnDocumentSaved",
            [&] { Record(&Persistence::IRecentorSettings::RecordSaved, uri, name, flag); });
}

// A host failure must not reach the dispatcher in the middle of its
// emission: it is shown here and the emission goes on.
void RecentorPlugin::Record(RecordFunction record, const Common::URI& uri, const std::wstring& name,
                            bool flag)
{
    try {
        if (IsExcludedLocation(uri))
            return;
        if (const auto settings = GetHistorySettings())
            ((*settings).*record)(uri, name, flag);
    } catch (const Common::Exception& exception) {
        ShowErrorMessage(exception);
    }
}

bool RecentorPlugin::IsExcludedLocation(const Common::URI& uri)
{
    const Common::Path document = Common::PathFromURI(uri);
    const Common::Path excluded(GetApplication()->GetLocationService()->GetLocation(L"", true),
                                std::wstring());
    return document.IsSubPathOf(excluded);
}

// Actions

bool RecentorPlugin::HandleAction(const std::wstring& actionId, bool update,
                                  boost::shared_ptr<Oru::IActionState> state, bool probe)
{
    if (actionId.empty())
        return false;
    const std::uint32_t position = HistoryItemPosition(actionId);
    if (position != NoPosition) {
        if (probe)
            return true;
        if (!update) {
            OpenHistoryItem(position);
            return true;
        }
        // A host that hands no state leaves nothing to bring up to date.
        if (!state)
            return false;
        UpdateHistoryItem(position, std::move(state));
        return true;
    }
    if (actionId != HistoryPropertiesActionId)
        return false;
    if (probe)
        return true;
    return update ? UpdateHistoryProperties(std::move(state)) : ShowHistoryProperties();
}

void RecentorPlugin::UpdateHistoryItem(std::uint32_t position,
                                       boost::shared_ptr<Oru::IActionState> state)
{
    Common::NullLogContext log;
    const auto root = HistoryRoot(log);
    const auto& entries = root->GetChildren();
    state->SetVisible(position < entries.size());
    // The host's state has the last word on visibility; the bound is checked
    // again so that a state that stays visible cannot index past the list.
    if (!state->IsVisible() || position >= entries.size())
        return;
    const Persistence::DirectoryNode& entry = *entries[position];
    // A Qt host may take the texts as the QStrings the memo keeps built.
    // `state` holds the object for the whole call; sharing its ownership
    // once more would only add a pair of atomic counts to every update.
    auto* const qtState = dynamic_cast<Oru::IQtActionState*>(state.get());
    const auto form = qtState ? ActionTextMemo::Form::Qt : ActionTextMemo::Form::Wide;
    // Held over the host calls: one of them may come back and change the memo.
    const auto texts =
        Memo().For(position, entry.GetURI(), entry.GetDisplayName().AsString(), form);
    if (qtState) {
        qtState->SetText(texts->qtMenuTexts[position]);
        qtState->SetToolTip(texts->qtLocation);
        qtState->SetStatusTip(texts->qtLocation);
        return;
    }
    state->SetText(texts->menuTexts[position]);
    state->SetToolTip(texts->location);
    state->SetStatusTip(texts->location);
}

void RecentorPlugin::OpenHistoryItem(std::uint32_t position)
{
    Common::NullLogContext log;
    const auto root = HistoryRoot(log);
    // Looked up afresh: a dispatcher registered after construction still
    // opens documents, and a failure of the lookup goes to the host.
    const auto dispatcher =
        boost::dynamic_pointer_cast<OtdPluginInterfaces::IObjectTypeDispatcherPlugin>(
            GetApplication()->GetPluginManager()->GetPlugin(DispatcherPluginId, true));
    if (!dispatcher)
        return;
    const auto& entries = root->GetChildren();
    // The store may have shrunk since the menu was shown; nothing is there
    // to open then.
    if (position >= entries.size())
        return;
    const std::wstring none;
    dispatcher->OpenDocument(entries[position]->GetURI(), none, none, OpenDocumentFlags, none);
}

bool RecentorPlugin::UpdateHistoryProperties(boost::shared_ptr<Oru::IActionState>)
{
    return static_cast<bool>(GetHistorySettings());
}

bool RecentorPlugin::ShowHistoryProperties()
{
    QWidget* const mainWindow = GetApplication()->GetMessageService()->GetMainWindow()->GetWidget();
    CreatePreferencesDialog(mainWindow)->show();
    return true;
}

// State

void RecentorPlugin::SaveState(boost::shared_ptr<Oru::IStateData> data)
{
    // Without a state object there is nowhere to write to.
    if (!data)
        return;
    // Read before any host call: a host may destroy this plug-in inside one.
    const std::uint32_t limit = maxItems;
    Common::NullLogContext log;
    try {
        const auto settings = GetHistorySettings();
        if (!settings)
            return;
        // Written first, so that it is kept even when the entries cannot be.
        data->SetInteger(MaxHistoryItemsKey, std::min(settings->GetMaxHistoryItems(), limit), true);
        const auto root = HistoryRoot(log);
        data->SetStringList(HistoryItemsKey, EntryUris(*root, limit), true);
    } catch (const Common::Exception& exception) {
        ShowErrorMessage(exception);
    }
}

void RecentorPlugin::RestoreState(boost::shared_ptr<Oru::IStateData> data)
{
    if (!data)
        return;
    // Read before any host call: a host may destroy this plug-in inside one.
    const std::uint32_t limit = maxItems;
    Common::NullLogContext log;
    if (!HasKey(data->GetKeys(), MaxHistoryItemsKey))
        return;
    try {
        const auto settings = GetHistorySettings();
        if (!settings)
            return;
        settings->SetMaxHistoryItems(std::min(data->GetInteger(MaxHistoryItemsKey), limit));
        // The maximum above stays set whatever happens to the entries.
        try {
            EnterEntries(settings, data->GetStringList(HistoryItemsKey), log);
        } catch (const Common::OruException& exception) {
            ReportFrameworkException(exception);
        }
    } catch (const Common::Exception& exception) {
        ShowErrorMessage(exception);
    }
}

} // namespace Recentor
