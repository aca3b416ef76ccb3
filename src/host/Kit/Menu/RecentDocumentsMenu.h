#pragma once

#include "host/Kit/HostKitExport.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace HostKit {

class ActionRouter;
class FailureGuard;
class HostApplication;

// The recent documents and History Properties of a host's menu, served by
// the module's plug-ins: each entry shows the document of its place, elided,
// with its path as tips, and opens it when triggered; the properties action
// opens the module's dialog. Actions are the host's own (Bind) or made here
// (AddTo); every failure of a plug-in is shown, never thrown.
class HOST_KIT_EXPORT RecentDocumentsMenu : public QObject
{
    Q_OBJECT

public:
    static constexpr int RecentActionCount = 10;

    RecentDocumentsMenu(HostApplication& application, const FailureGuard& guard);
    ~RecentDocumentsMenu() override;

    // Adds the entries, a disabled "No recent documents" shown while none is,
    // and History Properties to `menu`, and refreshes them as it opens.
    void AddTo(QMenu* menu);
    // The host's own actions: RecentActionCount entries, the properties
    // action, and optionally what is shown while no entry is.
    void Bind(const std::vector<QAction*>& recent, QAction* properties,
              QAction* placeholder = nullptr);
    // Refreshes the actions whenever `menu` is about to show.
    void RefreshOn(QMenu* menu);
    // Probes the registered plug-ins again, as after loading the module.
    void FindTargets();
    // Shows the entries as the history is now.
    void Refresh();

    const std::vector<QAction*>& RecentActions() const;
    QAction* PropertiesAction() const;

private:
    void OnTriggered(QAction* action);
    void OnProperties();

    HostApplication& application;
    const FailureGuard& guard;
    std::unique_ptr<ActionRouter> router;
    std::vector<QAction*> recent;
    QPointer<QAction> properties;
    QPointer<QAction> placeholder;
};

} // namespace HostKit
