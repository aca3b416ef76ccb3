/*
 * Answers the eleven menu actions with little more than the host calls they need. HandleAction
 * turns an identifier into a position and passes real updates to Update, which reads the store's
 * root and sets the state from texts handed over through Show. The properties action only looks up
 * the history settings, and unknown identifiers are refused.
 */
#include "ContractActionTarget.h"

#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/FileStoreManager.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include "framework/IQtActionState.h"

#include <benchmark/benchmark.h>
#include <boost/pointer_cast.hpp>

#include <cwchar>

namespace {

const Common::URI& HistoryUri()
{
    // Kept for the whole run, so the updates do not pay for parsing the address again.
    static const Common::URI uri(Persistence::HistoryStoreUri, true);
    return uri;
}

constexpr std::uint32_t NoPosition = ~0u;

// The module's own shortcut: the ten identifiers differ in their last digit.
std::uint32_t Position(const std::wstring& actionId)
{
    const std::wstring& first = BenchSetup::actionIds[0];
    // These tests come first because they keep the index below within 0 to 9 and make both strings
    // equally long for the comparison. "ActionHistoryItem7" gives 7, while "HistoryNodeProperties"
    // already fails on its length.
    if (actionId.size() != first.size() || actionId.back() < L'0' || actionId.back() > L'9')
        return NoPosition;
    const auto position = static_cast<std::uint32_t>(actionId.back() - L'0');
    const std::wstring& id = BenchSetup::actionIds[position];
    // The last digit only picks the candidate; the full comparison rejects another identifier of
    // the same length that ends in a digit.
    return std::wmemcmp(actionId.data(), id.data(), id.size()) == 0 ? position : NoPosition;
}

} // namespace

ContractActionTarget::~ContractActionTarget() = default;

bool ContractActionTarget::HandleAction(const std::wstring& actionId, bool update,
                                        boost::shared_ptr<Oru::IActionState> state, bool probe)
{
    const std::uint32_t position = Position(actionId);
    if (position != NoPosition) {
        // Executing opens nothing here: only the updates are measured.
        if (!probe && update)
            Update(position, std::move(state));
        return true;
    }
    if (actionId != BenchSetup::actionIds[BenchSetup::EntryCount])
        return false;
    // A probe or an execution is claimed without a lookup; only an update depends on the settings
    // being found.
    if (probe || !update)
        return true;
    Common::NullLogContext log;
    return static_cast<bool>(boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
        Persistence::Resolver::Instance().Resolve(HistoryUri(), log, 0x70)));
}

bool ContractActionTarget::HandleActionEx(const std::wstring& actionId, bool update, void*,
                                          boost::shared_ptr<Oru::IActionState> state, bool probe)
{
    return HandleAction(actionId, update, std::move(state), probe);
}

void ContractActionTarget::Update(std::uint32_t position,
                                  boost::shared_ptr<Oru::IActionState> state) const
{
    Common::NullLogContext log;
    // Held until the end of the function, since `entries` and `entry` are references into this
    // tree.
    const auto root =
        Persistence::FileStoreManager::Instance().GetDirectoryNode(HistoryUri(), log, 0x71);
    const auto& entries = root->GetChildren();
    // With four entries in the store, positions 0 to 3 are shown and 4 to 9 hidden.
    state->SetVisible(position < entries.size());
    // The bounds are tested again so that the indexing below does not depend on what the state
    // reports.
    if (!state->IsVisible() || position >= entries.size())
        return;
    // Read as the texts' source; the texts themselves come built.
    const Persistence::DirectoryNode& entry = *entries[position];
    // Nothing else uses these strings, so without DoNotOptimize the compiler could drop the reads.
    benchmark::DoNotOptimize(entry.GetURI().toString().data());
    benchmark::DoNotOptimize(entry.GetDisplayName().AsString().data());
    auto* const qtState = dynamic_cast<Oru::IQtActionState*>(state.get());
    // Show must have been called before this point, because `texts` starts out null. Its array
    // must also still exist, as only its address is kept.
    const BenchSetup::ShownTexts& shown = (*texts)[position];
    if (qtState) {
        qtState->SetText(shown.text);
        qtState->SetToolTip(shown.path);
        qtState->SetStatusTip(shown.path);
    }
}
