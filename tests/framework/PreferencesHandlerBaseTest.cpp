/*
 * Checks what a preferences handler gets from its base when it adds nothing of its own. The
 * parameterised tests ask for neutral answers for any page, and the owner tests build objects from
 * a handler and a plug-in base in both orders to see that the plug-in's identifier is found. A
 * last test deletes a handler through its interface.
 */
#include "framework/PreferencesHandlerBase.h"
#include "framework/PluginBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

namespace {

// The least a handler must add to the base.
class BareHandler : public Oru::PreferencesHandlerBase
{
public:
    // The flag is optional, since the fixture and the derived classes have no use for it.
    explicit BareHandler(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~BareHandler() override
    {
        if (destroyed_ != nullptr)
            *destroyed_ = true;
    }

    // Counted, so a test can tell whether a base method calls into the handler's own ones.
    void CreatePage(const std::wstring&, WId) override { ++ownCalls; }
    void Apply() override { ++ownCalls; }

    int ownCalls = 0;

private:
    bool* destroyed_;
};

class PreferencesHandlerBaseDefaults : public ::testing::TestWithParam<std::wstring>
{
protected:
    BareHandler bare;
    Oru::IPreferencesHandler& handler = bare;
};

TEST_P(PreferencesHandlerBaseDefaults, answersNeutrallyForAnyPage)
{
    const std::wstring& pageId = GetParam();

    EXPECT_EQ(handler.QueryPage(pageId), 0U);
    // Includes a negative and the largest int, so the answer may not depend on the reason being a
    // known one.
    for (int reason : {0, 1, 2, -1, INT_MAX})
        EXPECT_TRUE(handler.CheckPage(pageId, reason)) << "reason " << reason;
    EXPECT_TRUE(handler.AcceptPage(pageId));
    EXPECT_FALSE(handler.QueryHandler());
}

TEST_P(PreferencesHandlerBaseDefaults, pageNotificationsChangeNothing)
{
    const std::wstring& pageId = GetParam();

    // Negative codes must be ignored like the others.
    for (int eventCode : {0, 2, -1})
        handler.OnPageEvent(pageId, eventCode);
    handler.RestoreDefaults(pageId);
    handler.ShowHelp(pageId);

    // None of the notifications may end up in CreatePage or Apply.
    EXPECT_EQ(bare.ownCalls, 0);
    EXPECT_EQ(handler.GetOwnerPluginId(), L"");
    EXPECT_EQ(handler.QueryPage(pageId), 0U);
}

INSTANTIATE_TEST_SUITE_P(AnyPage, PreferencesHandlerBaseDefaults,
                         ::testing::Values(L"", L"RecentorPlugin_Options", L"SomeoneElse_Options",
                                           std::wstring(4096, L'x')),
                         [](const ::testing::TestParamInfo<std::wstring>& info) {
                             // Follows the order of the values above. A fifth value would also get
                             // "longId", and GoogleTest does not accept duplicate names, so it
                             // needs its own case.
                             switch (info.index) {
                             case 0:
                                 return std::string("emptyId");
                             case 1:
                                 return std::string("historyPage");
                             case 2:
                                 return std::string("foreignPage");
                             default:
                                 return std::string("longId");
                             }
                         });

TEST(PreferencesHandlerBaseOwner, isEmptyForAHandlerThatIsNoPlugin)
{
    BareHandler handler;
    // This object has no plug-in base, so there is no identifier to give.
    EXPECT_EQ(handler.GetOwnerPluginId(), L"");
}

// Something polymorphic in front, as QObject is in the module's handler, so
// the plug-in base does not share the handler base's address.
class LeadingBase
{
public:
    virtual ~LeadingBase() = default;
    // Gives the base a size beyond its virtual table pointer, so the bases behind it lie further
    // in.
    long payload = 1;
};

// The order of the bases matters: with `LeadingBase` first, the plug-in part and the handler part
// each have their own address, and a plain reinterpretation of one as the other would fail.
class PluginHandler : public LeadingBase, public Oru::PluginBase, public BareHandler
{
public:
    explicit PluginHandler(std::wstring id) : id_(std::move(id)) {}
    const std::wstring& GetId() const override { return id_; }

private:
    std::wstring id_;
};

// The same pair of bases the other way round.
class HandlerFirstPlugin : public BareHandler, public Oru::PluginBase
{
public:
    const std::wstring& GetId() const override { return id_; }
    std::wstring id_ = L"HostPlugin.plugin.Sample\u00e9";
};

TEST(PreferencesHandlerBaseOwner, isThePluginIdOfTheSameObject)
{
    PluginHandler handler(L"RecentorPlugin.plugin.RecentorPluginPreferences");
    // From here on just the handler interface is visible, so the identifier has to be found
    // through the object's actual type.
    Oru::IPreferencesHandler& asHandler = handler;

    EXPECT_EQ(asHandler.GetOwnerPluginId(), L"RecentorPlugin.plugin.RecentorPluginPreferences");
}

TEST(PreferencesHandlerBaseOwner, findsThePluginWhicheverBaseComesFirst)
{
    HandlerFirstPlugin handler;
    Oru::IPreferencesHandler& asHandler = handler;

    // The non-ASCII letter must come through unchanged as well.
    EXPECT_EQ(asHandler.GetOwnerPluginId(), L"HostPlugin.plugin.Sample\u00e9");
}

TEST(PreferencesHandlerLifetime, deletingThroughTheInterfaceRunsTheConcreteDestructor)
{
    bool destroyed = false;
    // Held as the interface so that the delete goes through its destructor, which has to be
    // virtual for the flag to be set.
    Oru::IPreferencesHandler* handler = new BareHandler(&destroyed);

    delete handler;

    EXPECT_TRUE(destroyed);
}

} // namespace
