#include "ReferenceHost/ActionState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTextDocument>

#include <memory>

namespace {

using ReferenceHost::ActionState;

struct TipCase
{
    const char* name;
    const char* tip;
};

class PlainToolTipTest : public ::testing::TestWithParam<TipCase>
{
};

TEST_P(PlainToolTipTest, showsTheTipLiterally)
{
    const QString tip = QString::fromUtf8(GetParam().tip);
    QAction action(nullptr);
    ActionState state(&action);
    state.SetToolTip(tip.toStdWString());
    state.SetStatusTip(tip.toStdWString());

    // Qt renders a tool tip as markup when it looks like markup; ours must
    // always be markup, so nothing is left to that guess.
    ASSERT_TRUE(Qt::mightBeRichText(action.toolTip()));
    QTextDocument rendered;
    rendered.setHtml(action.toolTip());
    EXPECT_EQ(rendered.toPlainText(), tip);
    EXPECT_EQ(action.statusTip(), tip);
}

INSTANTIATE_TEST_SUITE_P(Tips, PlainToolTipTest,
                         ::testing::Values(TipCase{"boldMarkup", "/home/u/<b>x</b>.txt"},
                                           TipCase{"ampersandEntity", "/home/u/a &amp; b.txt"},
                                           TipCase{"lonelyAngle", "/home/u/<i.txt"},
                                           TipCase{"doubleBlanks", "/home/u/two  blanks.txt"},
                                           TipCase{"plain", "/home/u/notes.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActionStateTest, answersWithTheVisibilityJustSet)
{
    QAction action(nullptr);
    ActionState state(&action);
    state.SetVisible(false);
    EXPECT_FALSE(state.IsVisible());
    state.SetVisible(true);
    EXPECT_TRUE(state.IsVisible());
}

TEST(ActionStateTest, outlivingItsActionDoesNothing)
{
    auto action = std::make_unique<QAction>(nullptr);
    ActionState state(action.get());
    action.reset();
    state.SetText(L"&1 x");
    state.SetVisible(true);
    state.SetToolTip(L"x");
    EXPECT_FALSE(state.IsVisible());
}

} // namespace
