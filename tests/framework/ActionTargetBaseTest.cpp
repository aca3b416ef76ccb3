/*
 * Checks that an action target which overrides nothing declines whatever it is asked. Each request
 * runs against both handler methods through the interface, with a strict mock as the action state,
 * so a single call on the state fails the test. The reference count then shows that the target
 * kept no copy of the state.
 */
#include "framework/ActionTargetBase.h"
#include "framework/IActionState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

namespace {

class MockActionState : public Oru::IActionState
{
public:
    MOCK_METHOD(void, SetText, (const std::wstring&), (override));
    MOCK_METHOD(bool, IsVisible, (), (const, override));
    MOCK_METHOD(void, SetVisible, (bool), (override));
    MOCK_METHOD(void, SetToolTip, (const std::wstring&), (override));
    MOCK_METHOD(void, SetStatusTip, (const std::wstring&), (override));
};

// A target that overrides nothing, reached the way the host reaches one.
class BareTarget : public Oru::ActionTargetBase
{
};

// One request put to the target; `name` serves only as the test's name, the rest are arguments.
struct ActionRequest
{
    const char* name;
    std::wstring actionId;
    bool update;
    bool probe;
};

class ActionTargetBaseDefaults : public ::testing::TestWithParam<ActionRequest>
{
protected:
    BareTarget bare;
    // Declared after `bare`, which it refers to, since members are initialised in declaration
    // order.
    Oru::IActionTarget& target = bare;
    // Strict: the default may neither read nor change the action.
    boost::shared_ptr<::testing::StrictMock<MockActionState>> state =
        boost::make_shared<::testing::StrictMock<MockActionState>>();
};

TEST_P(ActionTargetBaseDefaults, handleActionDeclinesAndReleasesTheState)
{
    const ActionRequest& request = GetParam();

    EXPECT_FALSE(target.HandleAction(request.actionId, request.update, state, request.probe));
    // The fixture holds the one remaining reference. The temporary made for the call is gone by
    // now, so a count of 2 would mean that the target stored the pointer.
    EXPECT_EQ(state.use_count(), 1);
}

TEST_P(ActionTargetBaseDefaults, handleActionExDeclinesAndReleasesTheState)
{
    const ActionRequest& request = GetParam();
    // Gives the call a non-null context to point to.
    int context = 0;

    EXPECT_FALSE(
        target.HandleActionEx(request.actionId, request.update, &context, state, request.probe));
    EXPECT_EQ(state.use_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AnyRequest, ActionTargetBaseDefaults,
    ::testing::Values(ActionRequest{"emptyId", L"", false, false},
                      ActionRequest{"historyItemUpdate", L"ActionHistoryItem0", true, false},
                      ActionRequest{"historyItemProbe", L"ActionHistoryItem9", false, true},
                      ActionRequest{"propertiesRun", L"HistoryNodeProperties", false, false},
                      ActionRequest{"unknownUpdateAndProbe", L"NoSuchAction", true, true}),
    [](const ::testing::TestParamInfo<ActionRequest>& info) {
        // Must be unique and made of letters, digits and underscores, or GoogleTest rejects it.
        return std::string(info.param.name);
    });

} // namespace
