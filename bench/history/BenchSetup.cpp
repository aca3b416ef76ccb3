/*
 * Builds the menus, action states and store registration that the history benchmarks work on.
 * HistoryMenu fills parallel lists of actions and states, and the two derived menus then replace
 * only the states, keeping the same actions. LoadedHistory::Refresh pairs those states by index
 * with actionIds and sends each one through the plug-in's action target.
 */
#include "BenchSetup.h"

#include "DirectActionState.h"

#include "host/Kit/Menu/ActionTextCache.h"

#include "host/Common/Path.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <benchmark/benchmark.h>

namespace BenchSetup {

// The order is relied on: slots 0 to 9 match the digit that ends each identifier, and slot 10,
// EntryCount, is the properties action.
const std::array<std::wstring, ActionCount> actionIds = {
    L"ActionHistoryItem0", L"ActionHistoryItem1", L"ActionHistoryItem2",    L"ActionHistoryItem3",
    L"ActionHistoryItem4", L"ActionHistoryItem5", L"ActionHistoryItem6",    L"ActionHistoryItem7",
    L"ActionHistoryItem8", L"ActionHistoryItem9", L"HistoryNodeProperties",
};

void Show(QAction* action, const ShownTexts& texts)
{
    action->setVisible(true);
    action->setText(texts.text);
    action->setToolTip(texts.path);
    action->setStatusTip(texts.path);
}

QString MenuPrefix(int index)
{
    // Index 0 gives "&1 " and index 8 gives "&9 ". The tenth entry marks its 0, because marking
    // the 1 would repeat the first entry's mnemonic.
    return index < 9 ? QStringLiteral("&%1 ").arg(index + 1) : QStringLiteral("1&0 ");
}

void RegisterHistoryStore(boost::shared_ptr<Persistence::IFileStore> store)
{
    Persistence::Resolver::Instance().Register(Common::URI(Persistence::HistoryStoreUri, true),
                                               std::move(store));
}

Common::URI DocumentUri(const std::wstring& path)
{
    return Common::URIFromPath(Common::Path(path, std::wstring()));
}

HistoryMenu::HistoryMenu()
{
    const auto texts = boost::make_shared<HostKit::ActionTextCache>();
    for (int index = 0; index < ActionCount; ++index) {
        // The menu owns the new action, so the raw pointers are valid only while the menu lives.
        actions.push_back(menu.addAction(QString()));
        states.push_back(boost::make_shared<HostKit::ActionState>(actions.back(), texts));
    }
}

namespace {

// Derives from the wide interface alone, so a cast to IQtActionState fails even when the wrapped
// adapter supports it, and texts have to arrive as wide strings.
class WideOnly : public Oru::IActionState
{
public:
    explicit WideOnly(boost::shared_ptr<Oru::IActionState> adapter) : adapter(std::move(adapter)) {}

    void SetText(const std::wstring& text) override { adapter->SetText(text); }
    bool IsVisible() const override { return adapter->IsVisible(); }
    void SetVisible(bool visible) override { adapter->SetVisible(visible); }
    void SetToolTip(const std::wstring& tip) override { adapter->SetToolTip(tip); }
    void SetStatusTip(const std::wstring& tip) override { adapter->SetStatusTip(tip); }

private:
    boost::shared_ptr<Oru::IActionState> adapter;
};

} // namespace

WideHistoryMenu::WideHistoryMenu()
{
    // The base constructor has already filled `states`; each wrapper takes over the adapter from
    // the slot it then replaces.
    for (auto& state : states)
        state = boost::make_shared<WideOnly>(state);
}

DirectHistoryMenu::DirectHistoryMenu()
{
    for (std::size_t index = 0; index < states.size(); ++index)
        states[index] = boost::make_shared<DirectActionState>(actions[index]);
}

LoadedHistory::~LoadedHistory()
{
    // The plug-in goes first, while the benchmark's store is still registered and the module is
    // still loaded. The fresh store then keeps this run's entries from reaching the next user of
    // the shared resolver.
    plugin.reset();
    RegisterHistoryStore(boost::make_shared<Persistence::HistoryStore>());
}

void LoadedHistory::Refresh(const std::vector<boost::shared_ptr<Oru::IActionState>>& states) const
{
    // Each call is an update, not a probe. `states` needs at least ActionCount elements, in the
    // order of actionIds.
    Oru::IActionTarget& actions = Actions();
    for (int index = 0; index < ActionCount; ++index)
        benchmark::DoNotOptimize(
            actions.HandleAction(actionIds[index], true, states[index], false));
}

} // namespace BenchSetup
