#pragma once

#include "AlternatingHistoryStore.h"
#include "fakes/FakeApplication.h"
#include "fakes/FakeDispatcher.h"
#include "fakes/LoadedModule.h"

#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"
#include "host/Common/URI.h"
#include "host/Kit/Menu/ActionState.h"

#include <boost/make_shared.hpp>

#include <QAction>
#include <QMenu>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

// What the history benchmarks share: the module loaded into a plain host, and
// the recent-file menu as the reference host keeps it.
namespace BenchSetup {

constexpr int EntryCount = 10;
constexpr int ActionCount = EntryCount + 1;

extern const std::array<std::wstring, ActionCount> actionIds;

// What plain Qt shows for one entry: the menu text and the path of both tips.
struct ShownTexts
{
    QString text;
    QString path;
};

void Show(QAction* action, const ShownTexts& texts);
// "&N " with its mnemonic, as the module numbers position `index`: "1&0 "
// for the tenth.
QString MenuPrefix(int index);

void RegisterHistoryStore(boost::shared_ptr<Persistence::IFileStore> store);
Common::URI DocumentUri(const std::wstring& path);

// The recent-file actions and the properties action in a closed menu, each
// with the reference host's own adapter, kept for the action's life and
// sharing one text cache, as the host's action router keeps them.
struct HistoryMenu
{
    QMenu menu;
    std::vector<QAction*> actions;
    std::vector<boost::shared_ptr<Oru::IActionState>> states;

    HistoryMenu();
};

// The same menu for a host without the Qt extension: each state offers
// only the wide interface and hands every call to the reference adapter.
struct WideHistoryMenu : HistoryMenu
{
    WideHistoryMenu();
};

// The same menu with states that hand every text straight to the action's
// setters: what is left of a host's adapter when it adds nothing.
struct DirectHistoryMenu : HistoryMenu
{
    DirectHistoryMenu();
};

// The module loaded and a history plug-in connected to the dispatcher.
struct LoadedHistory
{
    boost::shared_ptr<TestFakes::FakeDispatcher> dispatcher =
        boost::make_shared<TestFakes::FakeDispatcher>();
    TestFakes::FakeApplication host{dispatcher};
    TestFakes::LoadedModule module{host};
    std::unique_ptr<Oru::IPlugin> plugin = module.Create(L"RecentorPlugin");

    ~LoadedHistory();

    Oru::IActionTarget& Actions() const { return dynamic_cast<Oru::IActionTarget&>(*plugin); }
    // The eleven updates a host makes when its menu is about to show.
    void Refresh(const std::vector<boost::shared_ptr<Oru::IActionState>>& states) const;
};

} // namespace BenchSetup
