/*
 * Takes a history plug-in through a restore, an update of its actions and a save, and reports the
 * first rule it breaks. Run decodes the input, registers a fresh store and only then creates the
 * plug-in. The steps share Impl and note a violation in its failure text instead of stopping the
 * run. The module and the application stay for the harness's whole life, while the store, the
 * plug-in and the failure text are renewed for each input.
 */
#include "StateFuzzHarness.h"

#include "StateInput.h"
#include "fakes/FakeActionState.h"
#include "fakes/FakeApplication.h"
#include "fakes/FaultyStateData.h"
#include "fakes/LoadedModule.h"
#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"
#include "framework/IState.h"
#include "host/Application/MemoryStateData.h"
#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace RecentorFuzz {

namespace {

// Limits both the saved maximum and the length of the saved list, and equals the number of item
// actions.
const std::uint32_t MaxSavedItems = 10;

struct PluginDeleter
{
    void operator()(Oru::IPlugin* plugin) const { delete plugin; }
};
using PluginPointer = std::unique_ptr<Oru::IPlugin, PluginDeleter>;

// 0 to 9 give ActionHistoryItem0 to ActionHistoryItem9; a higher index gives the properties
// action.
std::wstring ActionId(unsigned index)
{
    return index < 10 ? L"ActionHistoryItem" + std::to_wstring(index) : L"HistoryNodeProperties";
}

// Converts character by character without an encoding, which is enough for the ASCII action ids
// passed here.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

struct StateFuzzHarness::Impl
{
    explicit Impl(const std::string& modulePath) : module(modulePath) {}

    TestFakes::LoadedModule module;
    TestFakes::FakeApplication application;
    std::string failure;

    // Keeps the first violation, as later ones may only follow from it.
    void Fail(const std::string& what)
    {
        if (failure.empty()) {
            failure = what;
        }
    }

    // Builds the store the plug-in is to work on and registers it under the history store's URI.
    // The limit is set before the entries are recorded, so it already applies to them. An entry
    // count of 3 records document0.txt to document2.txt.
    boost::shared_ptr<Persistence::HistoryStore> FreshStore(const StateInput& input)
    {
        auto store = boost::make_shared<Persistence::HistoryStore>();
        store->SetMaxHistoryItems(input.storeMaximum);
        for (std::uint32_t i = 0; i < input.storeEntries; ++i) {
            const std::wstring name = L"document" + std::to_wstring(i) + L".txt";
            store->RecordOpened(Common::URI(L"file:///tmp/recentor-fuzz/" + name, true), name,
                                false);
        }
        Persistence::Resolver::Instance().Register(Common::URI(Persistence::HistoryStoreUri, true),
                                                   store);
        return store;
    }

    void Restore(Oru::IState& state, const StateInput& input)
    {
        try {
            state.RestoreState(input.state);
        } catch (const std::exception& e) {
            // The run goes on after this, so the refresh and the save also meet a plug-in whose
            // restore failed.
            Fail(std::string("RestoreState let an exception reach the host: ") + e.what());
        }
    }

    // A failure of the host's own calls may leave HandleAction by design;
    // a wrong answer or a wrong visibility may not.
    void RefreshActions(Oru::IActionTarget& target, Persistence::HistoryStore& store)
    {
        Common::NullLogContext log;
        // Counted once, after the restore and before the updates; the visibility of each item is
        // held against this number.
        const std::size_t entries = store.GetRootNode(log)->GetChildren().size();
        // Eleven updates: the ten items, then the properties action at index 10.
        for (unsigned index = 0; index <= 10; ++index) {
            // A new state for each action, so that visibility set for one cannot pass for the
            // answer to the next.
            auto action = boost::make_shared<TestFakes::FakeActionState>();
            bool handled = false;
            try {
                handled = target.HandleAction(ActionId(index), true, action, false);
            } catch (const Common::Exception&) {
                // Excuses only this action. An exception of an unrelated type is not caught here
                // and leaves Run.
                continue;
            }
            if (!handled) {
                Fail("update of " + Narrow(ActionId(index)) + " returned false");
            }
            // With 3 entries, items 0 to 2 must be visible and items 3 to 9 hidden. The properties
            // action has to be handled, but its visibility is not checked.
            if (index < 10 && action->visible != (index < entries)) {
                Fail("visibility of " + Narrow(ActionId(index)) + " does not match " +
                     std::to_string(entries) + " entries");
            }
        }
    }

    // Saves into empty state, so the values checked below come from this save and not from the
    // input.
    void Save(Oru::IState& state)
    {
        auto saved = boost::make_shared<HostServices::MemoryStateData>();
        try {
            state.SaveState(saved);
        } catch (const std::exception& e) {
            Fail(std::string("SaveState let an exception reach the host: ") + e.what());
            // A save that threw may be incomplete, so its values are not examined.
            return;
        }
        const std::uint32_t maximum = saved->GetInteger(L"maxHistoryItems");
        if (maximum > MaxSavedItems) {
            Fail("saved maximum " + std::to_string(maximum) + " exceeds 10");
        }
        // The list is held to the fixed limit, not to the saved maximum: 8 entries beside a
        // maximum of 3 pass.
        const std::size_t length = saved->GetStringList(L"MRUHistoryItems").size();
        if (length > MaxSavedItems) {
            Fail("saved list holds " + std::to_string(length) + " entries");
        }
    }
};

StateFuzzHarness::StateFuzzHarness(const std::string& modulePath)
    : impl(boost::make_shared<Impl>(modulePath))
{
    // Under LeakSanitizer a closed module leaves its leak stacks without
    // symbols, so the sanitizer runs keep it loaded.
    if (std::getenv("RECENTOR_NO_DLCLOSE") != nullptr) {
        impl->module.KeepLoaded();
    }
    // The module gets a plain pointer. The application sits inside the heap-allocated Impl, so its
    // address stays the same for the harness's life.
    impl->module.Initialize(&impl->application);
}

StateFuzzHarness::~StateFuzzHarness() = default;

std::string StateFuzzHarness::Run(const std::uint8_t* data, std::size_t size)
{
    // Impl outlives the run, so without this a violation from an earlier input would be reported
    // again for this one.
    impl->failure.clear();
    const StateInput input = StateInput::Decode(data, size);
    // Has to come before CreatePlugin, so that the plug-in finds this input's store registered
    // from the start.
    const auto store = impl->FreshStore(input);

    // Declared after the store and so deleted before this function lets go of it, on the early
    // return as well.
    PluginPointer plugin(impl->module.CreatePlugin(L"RecentorPlugin"));
    // Both casts give views of the one object that plugin owns; neither may be deleted or used
    // after it.
    auto* state = dynamic_cast<Oru::IState*>(plugin.get());
    auto* target = dynamic_cast<Oru::IActionTarget*>(plugin.get());
    if (state == nullptr || target == nullptr) {
        return "the history plug-in is not an IState and an IActionTarget";
    }
    impl->Restore(*state, input);
    impl->RefreshActions(*target, *store);
    impl->Save(*state);
    return impl->failure;
}

} // namespace RecentorFuzz
