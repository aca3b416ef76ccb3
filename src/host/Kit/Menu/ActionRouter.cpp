/*
 * Routes menu actions to the plug-ins that answer for their identifiers. Add comes first, then
 * FindTargets; until that has run, an action has no target, and Update and Execute return false.
 * Both go through Handle and differ only in the update flag.
 */
#include "host/Kit/Menu/ActionRouter.h"

#include "host/Kit/Services/PluginManager.h"

#include "framework/IActionTarget.h"
#include "framework/IPlugin.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace HostKit {

namespace {

boost::shared_ptr<Oru::IActionTarget> AsTarget(const boost::shared_ptr<Oru::IPlugin>& plugin)
{
    return boost::dynamic_pointer_cast<Oru::IActionTarget>(plugin);
}

} // namespace

ActionRouter::ActionRouter(boost::shared_ptr<PluginManager> plugins)
    : plugins(std::move(plugins)), texts(boost::make_shared<ActionTextCache>())
{
}

void ActionRouter::Add(QAction* action, const std::wstring& actionId)
{
    routes.push_back({action, actionId, {}, boost::make_shared<ActionState>(action, texts)});
}

void ActionRouter::FindTargets()
{
    const auto candidates = plugins->GetPlugins();
    for (Route& route : routes) {
        // Cleared first, so that an action no plug-in answers for any more does not keep its old
        // target.
        route.target.reset();
        for (const auto& plugin : candidates) {
            const auto target = AsTarget(plugin);
            // The last argument marks a probe, which carries no state; Handle passes false there.
            // The order of GetPlugins decides between several takers.
            if (target && target->HandleAction(route.actionId, false, {}, true)) {
                route.target = plugin;
                break;
            }
        }
    }
}

const ActionRouter::Route* ActionRouter::Find(const QAction* action) const
{
    for (const Route& route : routes) {
        if (route.action == action)
            return &route;
    }
    return nullptr;
}

bool ActionRouter::HasTarget(const QAction* action) const
{
    const Route* route = Find(action);
    return route != nullptr && !route->target.expired();
}

bool ActionRouter::Update(QAction* action) const
{
    return Handle(action, true);
}

bool ActionRouter::Execute(QAction* action) const
{
    return Handle(action, false);
}

bool ActionRouter::Handle(QAction* action, bool update) const
{
    const Route* route = Find(action);
    if (route == nullptr)
        return false;
    // The locked pointer keeps the plug-in alive for the whole call; a destroyed one locks to
    // null, which the cast passes on.
    const auto target = AsTarget(route->target.lock());
    if (!target)
        return false;
    return target->HandleAction(route->actionId, update, route->state, false);
}

} // namespace HostKit
