/*
 * Checks how ActionState carries texts, tips and visibility to a QAction. The tests bind a state
 * to an action, call the state's setters with wide strings and read most results back from the
 * action itself. Tool tips also go through a QTextDocument, because they are markup and only the
 * rendered text can be compared with the plain input. The elision tests share a fixture that owns
 * both objects and measures text with the action's own font.
 */
#include "ReferenceHost/ActionState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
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
    // Blanks count too: "two  blanks.txt" has two in a row, which HTML folds into one unless the
    // markup preserves them.
    EXPECT_EQ(rendered.toPlainText(), tip);
    EXPECT_EQ(action.statusTip(), tip);
}

// Put into markup unescaped, <b>x</b> would lose its tags and &amp; would turn into a single
// ampersand.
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
    // The action is gone while the state lives on: the setters below must not touch it, and
    // SetVisible(true) must not make IsVisible() answer true.
    action.reset();
    state.SetText(L"&1 x");
    state.SetVisible(true);
    state.SetToolTip(L"x");
    EXPECT_FALSE(state.IsVisible());
}

} // namespace

namespace {

using ReferenceHost::ActionTextCache;

class MenuTextElision : public ::testing::Test
{
protected:
    // The longest name shown whole: as wide as the limit the host chose.
    int Limit() const
    {
        // A limit in pixels, so it moves with the font and not with the number of characters in a
        // name.
        return QFontMetrics(action.font()).averageCharWidth() *
               ActionTextCache::DefaultMenuTextWidth;
    }

    // What the menu shows: mnemonic markers resolved.
    QString Shown() const
    {
        // The doubled marker is parked as \x01 so that removing the single ones cannot eat it: "&3
        // a && b" becomes "&3 a \x01 b", then "3 a \x01 b" and at last "3 a & b".
        QString text = action.text();
        return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }

    // Declared before the state, which takes its address: members are built in this order and
    // destroyed in reverse.
    QAction action{nullptr};
    ActionState state{&action};
};

TEST_F(MenuTextElision, aLongNameKeepsItsNumberAndExtensionAndTheTipsKeepThePath)
{
    const std::wstring name = L"Quarterly report & minutes " + std::wstring(167, L'x') +
                              L" final revision with comments.odt";
    ASSERT_EQ(name.size(), 227u);
    const std::wstring path = L"/home/ana/Documents/" + name;
    std::wstring menuText = L"&3 " + name;
    // The search starts at index 1 to step over the number's marker at index 0, and so finds the
    // name's own ampersand.
    menuText.replace(menuText.find(L'&', 1), 1, L"&&");

    state.SetText(menuText);
    state.SetToolTip(path);
    state.SetStatusTip(path);

    const QString text = action.text();
    EXPECT_TRUE(text.startsWith(QLatin1String("&3 Quarterly report && "))) << text.toStdString();
    // The name's own '&' stays doubled: the only mnemonic is the number's.
    EXPECT_EQ(QString(text).remove(QLatin1String("&&")).count(QLatin1Char('&')), 1)
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String(".odt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    // Shown() begins with "3 ", and mid(2) drops it: the limit holds for the name, not for the
    // number before it.
    EXPECT_LE(QFontMetrics(action.font()).horizontalAdvance(Shown().mid(2)), Limit());
    EXPECT_EQ(action.statusTip(), QString::fromStdWString(path));
    QTextDocument rendered;
    rendered.setHtml(action.toolTip());
    EXPECT_EQ(rendered.toPlainText(), QString::fromStdWString(path));
}

TEST_F(MenuTextElision, aShortNameIsShownWhole)
{
    state.SetText(L"&10 notes && plans.txt");
    EXPECT_EQ(action.text(), QStringLiteral("&10 notes && plans.txt"));
}

TEST_F(MenuTextElision, aTextSetByAnotherHandIsSetAgain)
{
    state.SetText(L"&1 a.txt");
    // Changed behind the state's back: a state that compared the new text only with its own last
    // one would skip the second SetText.
    action.setText(QStringLiteral("other"));
    state.SetText(L"&1 a.txt");
    EXPECT_EQ(action.text(), QStringLiteral("&1 a.txt"));
}

} // namespace
