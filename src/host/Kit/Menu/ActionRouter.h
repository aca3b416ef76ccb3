#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Kit/Menu/ActionState.h"

#include <boost/weak_ptr.hpp>

#include <QPointer>

#include <string>
#include <vector>

#include <QAction>

namespace Oru {
class IPlugin;
}

namespace HostKit {

class PluginManager;

// Connects menu actions to the plug-ins that serve them. Each action has an
// identifier; the first registered plug-in that answers a probe for it is
// its target. Targets are held weakly, so a plug-in destroyed at unload is
// simply no longer asked.
class HOST_KIT_EXPORT ActionRouter
{
public:
    explicit ActionRouter(boost::shared_ptr<PluginManager> plugins);

    void Add(QAction* action, const std::wstring& actionId);
    // Probes every plug-in again for every action.
    void FindTargets();
    bool HasTarget(const QAction* action) const;
    // The target's answer to an update request; false without a target.
    // Failures of the target pass to the caller.
    bool Update(QAction* action) const;
    bool Execute(QAction* action) const;

private:
    struct Route
    {
        QPointer<QAction> action;
        std::wstring actionId;
        boost::weak_ptr<Oru::IPlugin> target;
        // Kept for the action's life: it remembers what it last showed.
        boost::shared_ptr<ActionState> state;
    };

    const Route* Find(const QAction* action) const;
    bool Handle(QAction* action, bool update) const;

    boost::shared_ptr<PluginManager> plugins;
    boost::shared_ptr<ActionTextCache> texts;
    std::vector<Route> routes;
};

} // namespace HostKit
