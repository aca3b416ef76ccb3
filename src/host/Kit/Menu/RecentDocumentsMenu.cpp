/*
 * Connects menu actions to plug-in actions through a router that pairs each QAction with a string
 * id. AddTo creates the actions and hands them to Bind, which registers them, looks for their
 * targets and refreshes them. A later refresh comes from FindTargets or from a menu about to open.
 * Calls into plug-ins for updating and executing run inside the guard, so one failing entry
 * doesn't stop the rest.
 */
#include "host/Kit/Menu/RecentDocumentsMenu.h"

#include "host/Kit/Menu/ActionRouter.h"
#include "host/Kit/Preferences/TypedNumbers.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/Services/MainWindowHandle.h"
#include "host/Kit/Session/FailureGuard.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <string>

namespace HostKit {

namespace {

const wchar_t* const HistoryPropertiesId = L"HistoryNodeProperties";

std::wstring RecentActionId(std::size_t position)
{
    // Counted from zero: the first entry is "ActionHistoryItem0", the tenth "ActionHistoryItem9".
    return L"ActionHistoryItem" + std::to_wstring(position);
}

} // namespace

RecentDocumentsMenu::RecentDocumentsMenu(HostApplication& application, const FailureGuard& guard)
    : application(application), guard(guard),
      router(std::make_unique<ActionRouter>(application.Plugins()))
{
}

RecentDocumentsMenu::~RecentDocumentsMenu() = default;

void RecentDocumentsMenu::AddTo(QMenu* menu)
{
    std::vector<QAction*> entries;
    entries.reserve(RecentActionCount);
    // Hidden by the refresh in Bind until the history has an entry for them.
    for (int position = 0; position < RecentActionCount; ++position)
        entries.push_back(menu->addAction(QString()));
    QAction* none = menu->addAction(tr("No recent documents"));
    none->setEnabled(false);
    menu->addSeparator();
    Bind(entries, menu->addAction(tr("&History Properties...")), none);
    RefreshOn(menu);
}

void RecentDocumentsMenu::Bind(const std::vector<QAction*>& recentActions,
                               QAction* propertiesAction, QAction* placeholderAction)
{
    // Held as plain pointers, unlike the other two actions: the entries must outlive every later
    // refresh.
    recent = recentActions;
    properties = propertiesAction;
    placeholder = placeholderAction;
    for (std::size_t position = 0; position < recent.size(); ++position) {
        QAction* action = recent[position];
        router->Add(action, RecentActionId(position));
        connect(action, &QAction::triggered, this, [this, action] { OnTriggered(action); });
    }
    router->Add(properties, HistoryPropertiesId);
    connect(properties, &QAction::triggered, this, &RecentDocumentsMenu::OnProperties);
    // Last, since targets are sought for actions the router already knows; it also brings the
    // first refresh.
    FindTargets();
}

void RecentDocumentsMenu::RefreshOn(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, &RecentDocumentsMenu::Refresh);
}

void RecentDocumentsMenu::FindTargets()
{
    router->FindTargets();
    Refresh();
}

void RecentDocumentsMenu::Refresh()
{
    bool anyRecent = false;
    for (QAction* action : recent) {
        if (router->HasTarget(action))
            guard.Run([&] { router->Update(action); });
        else
            action->setVisible(false);
        // Read back from the action, as the update itself decides whether the entry shows. This is
        // the action's own flag, so it holds while the menu is still closed.
        anyRecent = anyRecent || action->isVisible();
    }
    if (placeholder)
        placeholder->setVisible(!anyRecent);
    if (!properties)
        return;
    // Stays false without a target or when the update fails, which leaves the action visible but
    // disabled.
    bool available = false;
    if (router->HasTarget(properties))
        guard.Run([&] { available = router->Update(properties); });
    properties->setEnabled(available);
}

const std::vector<QAction*>& RecentDocumentsMenu::RecentActions() const
{
    return recent;
}

QAction* RecentDocumentsMenu::PropertiesAction() const
{
    return properties;
}

void RecentDocumentsMenu::OnTriggered(QAction* action)
{
    guard.Run([&] { router->Execute(action); });
}

// The module shows its dialog and returns at once; its spin box then takes
// typed numbers as the host's own dialogs do.
void RecentDocumentsMenu::OnProperties()
{
    OnTriggered(properties);
    QWidget* window = application.MainWindow()->GetWidget();
    if (window == nullptr)
        return;
    // Direct children only: a dialog nested deeper in the window is not reached, while one already
    // open under it is treated again.
    for (QDialog* dialog : window->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
        TakeTypedNumbersFirst(dialog);
}

} // namespace HostKit
