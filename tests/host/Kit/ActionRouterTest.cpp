/*
 * Checks how HostKit::ActionRouter picks a plug-in for an action and passes requests to it. Each
 * test registers plug-ins with a PluginManager, ties QActions to ids with Add, lets FindTargets
 * probe, and then calls HasTarget, Update or Execute. The fake plug-in logs what reaches it, so
 * the tests compare both the router's answers and the exact requests made. Since probes land in
 * the same log, tests that look at later requests clear it after the last FindTargets.
 */
#include "host/Kit/Menu/ActionRouter.h"
#include "host/Kit/Services/PluginManager.h"

#include "framework/ActionTargetBase.h"
#include "framework/IActionState.h"
#include "framework/PluginBase.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QAction>

#include <set>
#include <string>
#include <vector>

namespace {

// One request as a plug-in sees it.
struct Request
{
    std::wstring actionId;
    bool update;
    bool withState;
    bool probe;

    // Lets whole request lists be compared, so a missing, extra or reordered request fails a test
    // as much as a wrong field does.
    bool operator==(const Request& other) const
    {
        return actionId == other.actionId && update == other.update &&
               withState == other.withState && probe == other.probe;
    }
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails. Ids are narrowed
// character by character, which is enough for the ASCII ids used here.
void PrintTo(const Request& request, std::ostream* out)
{
    *out << std::string(request.actionId.begin(), request.actionId.end())
         << (request.update ? " update" : " execute") << (request.withState ? " state" : "")
         << (request.probe ? " probe" : "");
}

// A plug-in that serves the actions it is told to, writes down each request
// and answers a real request with `answer`. An update hides the action, so
// that the state it was handed shows on the action.
class ServingPlugin : public Oru::PluginBase, public Oru::ActionTargetBase
{
public:
    ServingPlugin(std::wstring pluginId, std::set<std::wstring> actionIds)
        : serves(std::move(actionIds)), id(std::move(pluginId))
    {
    }

    const std::wstring& GetId() const override { return id; }

    bool HandleAction(const std::wstring& actionId, bool update,
                      boost::shared_ptr<Oru::IActionState> state, bool probe) override
    {
        // Logged before anything is decided, so requests the plug-in turns down show up too.
        requests.push_back({actionId, update, state != nullptr, probe});
        if (serves.count(actionId) == 0)
            return false;
        // A probe is answered from `serves` alone, before `answer` or the state come into play. A
        // plug-in with `answer` set to false is therefore still found as a target.
        if (probe)
            return true;
        if (update && state)
            state->SetVisible(false);
        return answer;
    }

    std::set<std::wstring> serves;
    bool answer = true;
    std::vector<Request> requests;

private:
    const std::wstring id;
};

// A plug-in that serves no action at all.
class PlainPlugin : public Oru::PluginBase
{
public:
    const std::wstring& GetId() const override { return id; }

private:
    const std::wstring id = L"Test.plugin.Plain";
};

class ActionRouterTest : public ::testing::Test
{
protected:
    // Call order is registration order, which decides between plug-ins serving the same action.
    // The returned pointer also keeps the plug-in alive for as long as the test holds it.
    boost::shared_ptr<ServingPlugin> Serving(const std::wstring& id, std::set<std::wstring> serves)
    {
        auto plugin = boost::make_shared<ServingPlugin>(id, std::move(serves));
        plugins->Register(plugin);
        return plugin;
    }

    // Must stay declared before `router`, which is constructed from it.
    boost::shared_ptr<HostKit::PluginManager> plugins =
        boost::make_shared<HostKit::PluginManager>();
    HostKit::ActionRouter router{plugins};
    QAction open{nullptr};
    QAction properties{nullptr};
};

TEST_F(ActionRouterTest, theProbeAsksEachActionAloneWithoutUpdateOrState)
{
    // Registered first, so the search has to get past a plug-in that is no action target.
    plugins->Register(boost::make_shared<PlainPlugin>());
    const auto plugin = Serving(L"Test.plugin.A", {L"open"});
    router.Add(&open, L"open");
    router.Add(&properties, L"properties");

    router.FindTargets();

    EXPECT_EQ(plugin->requests, (std::vector<Request>{{L"open", false, false, true},
                                                      {L"properties", false, false, true}}));
    EXPECT_TRUE(router.HasTarget(&open));
    EXPECT_FALSE(router.HasTarget(&properties));
}

TEST_F(ActionRouterTest, theFirstRegisteredPluginThatAnswersServesTheAction)
{
    const auto first = Serving(L"Test.plugin.A", {L"open"});
    const auto second = Serving(L"Test.plugin.B", {L"open", L"properties"});
    router.Add(&open, L"open");
    router.Add(&properties, L"properties");
    router.FindTargets();
    first->requests.clear();
    second->requests.clear();

    EXPECT_TRUE(router.Execute(&open));
    EXPECT_TRUE(router.Execute(&properties));

    // `second` serves "open" as well, yet its log must hold only "properties": an action goes to
    // one plug-in, not to all that would take it.
    EXPECT_EQ(first->requests, (std::vector<Request>{{L"open", false, true, false}}));
    EXPECT_EQ(second->requests, (std::vector<Request>{{L"properties", false, true, false}}));
}

TEST_F(ActionRouterTest, aPluginThatNoLongerAnswersTheProbeIsNoLongerAsked)
{
    const auto plugin = Serving(L"Test.plugin.A", {L"open"});
    router.Add(&open, L"open");
    router.FindTargets();
    ASSERT_TRUE(router.HasTarget(&open));

    plugin->serves.clear();
    router.FindTargets();
    plugin->requests.clear();

    EXPECT_FALSE(router.HasTarget(&open));
    EXPECT_FALSE(router.Update(&open));
    EXPECT_FALSE(router.Execute(&open));
    EXPECT_TRUE(plugin->requests.empty());
}

TEST_F(ActionRouterTest, anUnregisteredPluginStillAliveIsNoLongerAsked)
{
    const auto plugin = Serving(L"Test.plugin.A", {L"open"});
    router.Add(&open, L"open");
    router.FindTargets();

    // The test still holds `plugin`, so the object does not expire; the router can drop it only
    // because the next FindTargets no longer meets it among the registered ones.
    plugins->Unregister(plugin);
    router.FindTargets();
    plugin->requests.clear();

    EXPECT_FALSE(router.HasTarget(&open));
    EXPECT_FALSE(router.Execute(&open));
    EXPECT_TRUE(plugin->requests.empty());
}

TEST_F(ActionRouterTest, aDestroyedPluginLeavesItsActionsWithoutTarget)
{
    auto plugin = Serving(L"Test.plugin.A", {L"open"});
    router.Add(&open, L"open");
    router.FindTargets();
    plugins->Unregister(plugin);
    // The test's own pointer goes last, and FindTargets is not run again: the router must notice
    // by itself that its target is gone.
    plugin.reset();

    EXPECT_FALSE(router.HasTarget(&open));
    EXPECT_FALSE(router.Update(&open));
    EXPECT_FALSE(router.Execute(&open));
}

TEST_F(ActionRouterTest, anActionNeverAddedHasNoTargetAndNothingIsAsked)
{
    const auto plugin = Serving(L"Test.plugin.A", {L"open"});
    router.Add(&open, L"open");
    router.FindTargets();
    plugin->requests.clear();

    EXPECT_FALSE(router.HasTarget(&properties));
    EXPECT_FALSE(router.Update(&properties));
    EXPECT_FALSE(router.Execute(&properties));
    EXPECT_TRUE(plugin->requests.empty());
}

// How the router passes a request on, and what it answers.
struct RequestCase
{
    const char* name;
    bool update;
    bool answer;
};

class RequestTest : public ActionRouterTest, public ::testing::WithParamInterface<RequestCase>
{
};

TEST_P(RequestTest, goesToTheTargetWithTheActionsStateAndItsAnswerComesBack)
{
    const auto plugin = Serving(L"Test.plugin.A", {L"open"});
    plugin->answer = GetParam().answer;
    router.Add(&open, L"open");
    router.FindTargets();
    plugin->requests.clear();

    const bool answered = GetParam().update ? router.Update(&open) : router.Execute(&open);

    EXPECT_EQ(answered, GetParam().answer);
    // For "updateRefused" the log holds {open, update, state, no probe}, the call returns false,
    // and the action is hidden all the same, because the plug-in changes the state before it
    // returns `answer`.
    EXPECT_EQ(plugin->requests, (std::vector<Request>{{L"open", GetParam().update, true, false}}));
    // The state handed over is the action's own.
    EXPECT_EQ(open.isVisible(), !GetParam().update);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestTest,
                         ::testing::Values(RequestCase{"update", true, true},
                                           RequestCase{"updateRefused", true, false},
                                           RequestCase{"execute", false, true},
                                           RequestCase{"executeRefused", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
