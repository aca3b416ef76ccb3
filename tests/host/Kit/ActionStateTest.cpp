#include "host/Kit/Menu/ActionState.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QTextDocument>

#include <malloc.h>

#include <memory>
#include <tuple>
#include <utility>

namespace {

using HostKit::ActionState;

// The two ways a plug-in hands its texts over: wide, or as QStrings through
// the Qt extension. Each behaviour below holds for both.
enum class Form
{
    Wide,
    Qt
};

std::string FormName(const ::testing::TestParamInfo<Form>& info)
{
    return info.param == Form::Wide ? "wide" : "qt";
}

void SetText(ActionState& state, Form form, const QString& text)
{
    if (form == Form::Wide)
        state.SetText(text.toStdWString());
    else
        state.SetText(text);
}

void SetTips(ActionState& state, Form form, const QString& tip)
{
    if (form == Form::Wide) {
        state.SetToolTip(tip.toStdWString());
        state.SetStatusTip(tip.toStdWString());
    } else {
        state.SetToolTip(tip);
        state.SetStatusTip(tip);
    }
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

QString RenderedToolTip(const QAction& action)
{
    QTextDocument rendered;
    rendered.setHtml(action.toolTip());
    return rendered.toPlainText();
}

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
    for (const Form form : {Form::Wide, Form::Qt}) {
        QAction action(nullptr);
        ActionState state(&action);
        SetTips(state, form, tip);

        // Qt renders a tool tip as markup when it looks like markup; ours
        // must always be markup, so nothing is left to that guess.
        ASSERT_TRUE(Qt::mightBeRichText(action.toolTip()));
        EXPECT_EQ(RenderedToolTip(action), tip) << static_cast<int>(form);
        EXPECT_EQ(action.statusTip(), tip) << static_cast<int>(form);
    }
    // Escaped as Qt escapes, quotes too, which render the same either way.
    EXPECT_EQ(ActionState::PlainToolTip(tip), QLatin1String("<p style=\"white-space:pre\">") +
                                                  tip.toHtmlEscaped() + QLatin1String("</p>"));
}

INSTANTIATE_TEST_SUITE_P(Tips, PlainToolTipTest,
                         ::testing::Values(TipCase{"boldMarkup", "/home/u/<b>x</b>.txt"},
                                           TipCase{"ampersandEntity", "/home/u/a &amp; b.txt"},
                                           TipCase{"lonelyAngle", "/home/u/<i.txt"},
                                           TipCase{"doubleBlanks", "/home/u/two  blanks.txt"},
                                           TipCase{"plain", "/home/u/notes.txt"},
                                           TipCase{"markupAtBothEnds", "<\"/home/u/q\".txt&"},
                                           TipCase{"empty", ""}),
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

class SharedTexts : public ::testing::TestWithParam<Form>
{
};

// Actions of one menu share the texts they have shown; once many other
// paths have pushed a tip out, showing it again must not use what was
// dropped.
TEST_P(SharedTexts, aTipShownAgainAfterTheSharedTextsWereDroppedIsTheSame)
{
    const auto texts = boost::make_shared<HostKit::ActionTextCache>();
    QAction action(nullptr);
    QAction other(nullptr);
    ActionState state(&action, texts);
    ActionState otherState(&other, texts);
    const QString path = QStringLiteral("/home/ana/a <b>.txt");
    SetTips(state, GetParam(), path);
    for (int index = 0; index < 1000; ++index)
        SetTips(otherState, GetParam(), QStringLiteral("/home/ana/other %1.txt").arg(index));

    action.setToolTip(QString());
    action.setStatusTip(QString());
    SetTips(state, GetParam(), path);

    EXPECT_EQ(RenderedToolTip(action), path);
    EXPECT_EQ(action.statusTip(), path);
}

// An entry shows one document, then another, then the first again, as when
// the user goes back and forth between two: each time it shows the one
// handed in, also when that is the text of the time before.
TEST_P(SharedTexts, textsHandedInTurnAreEachShownAsHanded)
{
    const auto texts = boost::make_shared<HostKit::ActionTextCache>();
    QAction action(nullptr);
    ActionState state(&action, texts);
    const std::pair<QString, QString> first{QStringLiteral("&1 a.txt"),
                                            QStringLiteral("/home/ana/a.txt")};
    const std::pair<QString, QString> second{QStringLiteral("&1 b.txt"),
                                             QStringLiteral("/home/ana/b.txt")};
    for (const auto* shown : {&first, &second, &first, &second}) {
        SetText(state, GetParam(), shown->first);
        SetTips(state, GetParam(), shown->second);
        EXPECT_EQ(action.text(), shown->first);
        EXPECT_EQ(RenderedToolTip(action), shown->second);
        EXPECT_EQ(action.statusTip(), shown->second);
    }
}

// Each document of a long session is shown once at the top of the menu:
// what the shared texts keep of them must stay bounded, or the host grows
// with every document opened.
TEST_P(SharedTexts, aLongSessionOfNewDocumentsDoesNotGrowTheHost)
{
    QAction action(nullptr);
    ActionState state(&action, boost::make_shared<HostKit::ActionTextCache>());
    // Long enough to be elided, so that each kind of remembered text is made.
    const auto show = [&](int index) {
        const QString name = QStringLiteral("session document %1 ").arg(index) +
                             QString(120, QLatin1Char('x')) + QStringLiteral(".txt");
        SetText(state, GetParam(), QStringLiteral("&1 ") + name);
        SetTips(state, GetParam(), QStringLiteral("/home/ana/Documents/") + name);
    };
    int index = 0;
    for (; index < 1000; ++index)
        show(index);
    const std::size_t before = HeapInUse();
    for (; index < 21000; ++index)
        show(index);
    // Texts kept for twenty thousand documents would take tens of megabytes.
    EXPECT_LT(HeapInUse(), before + 4 * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Forms, SharedTexts, ::testing::Values(Form::Wide, Form::Qt), FormName);

// QStrings are recognised by their data; a string that shares it but is
// shorter, or one changed since it was shown, is another text.
TEST(ActionStateTest, aQStringSharingTheDataOfTheLastTextButNotItsLengthIsAnotherText)
{
    QAction action(nullptr);
    ActionState state(&action);
    const QString text = QStringLiteral("&1 notes.txt");
    state.SetText(text);
    state.SetToolTip(text);
    const QString shorter = QString::fromRawData(text.constData(), 5);
    state.SetText(shorter);
    state.SetToolTip(shorter);
    EXPECT_EQ(action.text(), QStringLiteral("&1 no"));
    EXPECT_EQ(RenderedToolTip(action), QStringLiteral("&1 no"));
}

TEST(ActionStateTest, aQStringChangedByItsOwnerAfterItWasShownIsShownAsChanged)
{
    QAction action(nullptr);
    ActionState state(&action);
    // Elided, so that only the state's own memory holds the string's data.
    QString text = QStringLiteral("&1 ") + QString(300, QLatin1Char('a')) + QStringLiteral(".txt");
    QString tip = QString::fromLatin1("/home/ana/a.txt");
    state.SetText(text);
    state.SetToolTip(tip);
    text[3] = QLatin1Char('b');
    tip[10] = QLatin1Char('b');
    state.SetText(text);
    state.SetToolTip(tip);
    EXPECT_TRUE(action.text().startsWith(QLatin1String("&1 b"))) << action.text().toStdString();
    EXPECT_EQ(RenderedToolTip(action), QStringLiteral("/home/ana/b.txt"));
}

} // namespace

namespace {

using HostKit::ActionTextCache;

// An action of its own, as a menu shows it.
class ElidingAction
{
protected:
    // The longest name shown whole: sixty average characters of the menu's
    // font, as wide as the host's menus are meant to grow.
    int Limit() const { return QFontMetrics(action.font()).averageCharWidth() * 60; }

    // What the menu shows: mnemonic markers resolved.
    QString Shown() const
    {
        QString text = action.text();
        return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }

    QAction action{nullptr};
    ActionState state{&action};
};

class MenuTextElision : public ElidingAction, public ::testing::TestWithParam<Form>
{
};

TEST_P(MenuTextElision, aLongNameKeepsItsNumberAndExtensionAndTheTipsKeepThePath)
{
    const std::wstring name = L"Quarterly report & minutes " + std::wstring(167, L'x') +
                              L" final revision with comments.odt";
    ASSERT_EQ(name.size(), 227u);
    const std::wstring path = L"/home/ana/Documents/" + name;
    std::wstring menuText = L"&3 " + name;
    menuText.replace(menuText.find(L'&', 1), 1, L"&&");

    SetText(state, GetParam(), QString::fromStdWString(menuText));
    SetTips(state, GetParam(), QString::fromStdWString(path));

    const QString text = action.text();
    EXPECT_TRUE(text.startsWith(QLatin1String("&3 Quarterly report && "))) << text.toStdString();
    // The name's own '&' stays doubled: the only mnemonic is the number's.
    EXPECT_EQ(QString(text).remove(QLatin1String("&&")).count(QLatin1Char('&')), 1)
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1String(".odt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_LE(QFontMetrics(action.font()).horizontalAdvance(Shown().mid(2)), Limit());
    EXPECT_EQ(action.statusTip(), QString::fromStdWString(path));
    EXPECT_EQ(RenderedToolTip(action), QString::fromStdWString(path));
}

// After a recording the entry shows the same name one place down: elided
// the same, under its new number.
TEST_P(MenuTextElision, aLongNameMovedDownOnePlaceIsElidedTheSameUnderItsNewNumber)
{
    const QString name = QStringLiteral("Minutes && notes ") + QString(200, QLatin1Char('y')) +
                         QStringLiteral(" draft.odt");
    SetText(state, GetParam(), QStringLiteral("&3 ") + name);
    const QString third = action.text();
    SetText(state, GetParam(), QStringLiteral("&4 ") + name);

    ASSERT_TRUE(third.startsWith(QLatin1String("&3 "))) << third.toStdString();
    EXPECT_TRUE(third.contains(QChar(0x2026))) << third.toStdString();
    EXPECT_EQ(action.text(), QStringLiteral("&4 ") + third.mid(3));
    SetText(state, GetParam(), QStringLiteral("&10 ") + name.left(20));
    EXPECT_EQ(action.text(), QStringLiteral("&10 ") + name.left(20));
}

TEST_P(MenuTextElision, theTenthEntrysKeyStaysItsZeroWhenItsNameIsElided)
{
    const QString name =
        QStringLiteral("R&&D ") + QString(200, QLatin1Char('y')) + QStringLiteral(".odt");
    SetText(state, GetParam(), QStringLiteral("1&0 ") + name);

    const QString text = action.text();
    EXPECT_TRUE(text.startsWith(QLatin1String("1&0 R&&D y"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_EQ(QString(text).remove(QLatin1String("&&")).count(QLatin1Char('&')), 1)
        << text.toStdString();
}

// A mnemonic on the blank marks no entry's number: the text is one name,
// cut as a whole, and its '&' is shown as it stands.
TEST_P(MenuTextElision, aTextWhoseMnemonicIsOnTheBlankIsElidedAsOneName)
{
    SetText(state, GetParam(), QStringLiteral("1& ") + QString(200, QLatin1Char('y')));

    const QString text = action.text();
    EXPECT_TRUE(text.startsWith(QLatin1String("1&& y"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
}

TEST_P(MenuTextElision, aLongNameWithATabIsElidedWithTheTabShownAsASymbol)
{
    SetText(state, GetParam(),
            QStringLiteral("&3 \t") + QString(200, QLatin1Char('q')) + QStringLiteral(".txt"));
    const QString text = action.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("&3 \u2409q"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('\t')));
}

// "&&" is one ampersand on screen: a name that fits only when each pair
// counts once is shown whole, also when met again under another number.
TEST_P(MenuTextElision, aNameOfDoubledAmpersandsIsMeasuredAsShown)
{
    const QFontMetrics metrics(action.font());
    int count = 1;
    while (metrics.horizontalAdvance(QString(count + 1, QLatin1Char('&'))) <= Limit())
        ++count;
    const QString written(2 * count, QLatin1Char('&'));
    ASSERT_GT(metrics.horizontalAdvance(written), Limit());

    for (const char* number : {"&2 ", "&3 ", "&2 "}) {
        SetText(state, GetParam(), QLatin1String(number) + written);
        EXPECT_EQ(action.text(), QLatin1String(number) + written) << number;
    }
}

TEST_P(MenuTextElision, aShortNameIsShownWhole)
{
    SetText(state, GetParam(), QStringLiteral("&10 notes && plans.txt"));
    EXPECT_EQ(action.text(), QStringLiteral("&10 notes && plans.txt"));
}

// A name that fits keeps the markers it was given, a lone one included.
TEST_P(MenuTextElision, aShortNameKeepsItsOwnMnemonicMarker)
{
    SetText(state, GetParam(), QStringLiteral("&1 R&D notes.txt"));
    EXPECT_EQ(action.text(), QStringLiteral("&1 R&D notes.txt"));
}

// The limit is the name's: the number and its blank are not counted.
TEST_P(MenuTextElision, aNameAsWideAsTheLimitIsShownWhole)
{
    const QFontMetrics metrics(action.font());
    const auto name = [](int blanks) {
        return QLatin1Char('a') + QString(blanks, QLatin1Char(' ')) + QLatin1String(".txt");
    };
    int blanks = 0;
    while (metrics.horizontalAdvance(name(blanks + 1)) <= Limit())
        ++blanks;

    SetText(state, GetParam(), QStringLiteral("&2 ") + name(blanks));
    EXPECT_EQ(action.text(), QStringLiteral("&2 ") + name(blanks));
}

// Each refresh of an alternating list hands in the text before the last.
TEST_P(MenuTextElision, theTextBeforeTheLastIsShownWhenHandedInAgain)
{
    const QString first = QStringLiteral("&1 a.txt");
    const QString second = QStringLiteral("&1 b.txt");
    for (int round = 0; round < 2; ++round) {
        SetText(state, GetParam(), first);
        EXPECT_EQ(action.text(), first) << round;
        SetText(state, GetParam(), second);
        EXPECT_EQ(action.text(), second) << round;
    }
}

// Beyond the Basic Multilingual Plane a character takes two UTF-16 units.
TEST_P(MenuTextElision, aNameAndPathOutsideTheBmpAreShownAsGiven)
{
    const QString name = QString::fromUtf8("notes \xF0\x9F\x93\x9D \xC3\xA4.txt");
    const QString path = QStringLiteral("/home/ana/") + name;
    SetText(state, GetParam(), QStringLiteral("&2 ") + name);
    SetTips(state, GetParam(), path);
    EXPECT_EQ(action.text(), QStringLiteral("&2 ") + name);
    EXPECT_EQ(action.statusTip(), path);
    EXPECT_EQ(RenderedToolTip(action), path);
}

// The same text object handed in again, after someone else changed the
// action or after a text of the other form: ours is shown again.
TEST_P(MenuTextElision, aTextSetByAnotherHandIsSetAgain)
{
    const QString text = QStringLiteral("&1 a.txt");
    const QString tip = QStringLiteral("/home/ana/a.txt");
    SetText(state, GetParam(), text);
    SetTips(state, GetParam(), tip);
    action.setText(QStringLiteral("other"));
    action.setToolTip(QStringLiteral("other"));
    action.setStatusTip(QStringLiteral("other"));
    SetText(state, GetParam(), text);
    SetTips(state, GetParam(), tip);
    EXPECT_EQ(action.text(), text);
    EXPECT_EQ(RenderedToolTip(action), tip);
    EXPECT_EQ(action.statusTip(), tip);

    const Form other = GetParam() == Form::Wide ? Form::Qt : Form::Wide;
    SetText(state, other, QStringLiteral("&2 b.txt"));
    SetTips(state, other, QStringLiteral("/home/ana/b.txt"));
    SetText(state, GetParam(), text);
    SetTips(state, GetParam(), tip);
    EXPECT_EQ(action.text(), text);
    EXPECT_EQ(RenderedToolTip(action), tip);
}

INSTANTIATE_TEST_SUITE_P(Forms, MenuTextElision, ::testing::Values(Form::Wide, Form::Qt), FormName);

// Where a long name is cut: an extension of up to sixteen characters, its
// dot included, stays whole beside the middle-elided rest; a longer one is
// no extension, and the name is cut as a whole. So is a hidden file's name,
// whose only dot is its first character, in a menu narrow enough to cut it.
struct CutCase
{
    const char* name;
    const char* stem;
    int stemRepeats;
    const char* ending;
    bool endingKept;
    // Average characters of the menu's font; 0 for the kit's own width.
    int menuWidth;
};

void PrintTo(const CutCase& row, std::ostream* out)
{
    *out << row.name;
}

class MenuTextCut : public ::testing::TestWithParam<std::tuple<CutCase, Form>>
{
protected:
    static int MenuWidth() { return std::get<0>(GetParam()).menuWidth; }
    // The kit's own width is sixty average characters of the menu's font.
    int Limit() const
    {
        return QFontMetrics(action.font()).averageCharWidth() * (MenuWidth() ? MenuWidth() : 60);
    }

    QAction action{nullptr};
    ActionState state{&action, MenuWidth() ? boost::make_shared<ActionTextCache>(MenuWidth())
                                           : boost::shared_ptr<ActionTextCache>()};
};

TEST_P(MenuTextCut, keepsTheNumberAndAShortExtensionWholeAndCutsTheRestInTheMiddle)
{
    const auto& [row, form] = GetParam();
    const QString ending = QString::fromLatin1(row.ending);
    const QString name = QString::fromLatin1(row.stem).repeated(row.stemRepeats) + ending;
    SetText(state, form, QStringLiteral("&2 ") + name);

    const QFontMetrics metrics(action.font());
    const QString kept = row.endingKept ? ending : QString();
    const QString cut = metrics.elidedText(name.left(name.size() - kept.size()), Qt::ElideMiddle,
                                           Limit() - metrics.horizontalAdvance(kept));
    ASSERT_TRUE(cut.contains(QChar(0x2026))) << cut.toStdString();
    EXPECT_EQ(action.text(), QStringLiteral("&2 ") + cut + kept);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MenuTextCut,
    ::testing::Combine(
        ::testing::Values(CutCase{"shortExtension", "report ", 30, ".odt", true, 0},
                          CutCase{"sixteenWithItsDot", "report ", 30, ".abcdefghijklmno", true, 0},
                          CutCase{"seventeenWithItsDot", "report ", 30, ".abcdefghijklmnop", false,
                                  0},
                          CutCase{"longTailAfterTheDot", "minutes", 10,
                                  ". and what was said after the meeting, word for word", false, 0},
                          CutCase{"noDot", "report ", 30, "", false, 0},
                          CutCase{"shortExtensionInANarrowMenu", "notes ", 3, ".txt", true, 8},
                          CutCase{"hiddenFileInANarrowMenu", "", 0, ".profile-backup", false, 8}),
        ::testing::Values(Form::Wide, Form::Qt)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               (std::get<1>(info.param) == Form::Wide ? "wide" : "qt");
    });

} // namespace

namespace {

struct ControlCase
{
    const char* name;
    const char* menuText;
    const char* shown;
};

class ControlCharacters : public ::testing::TestWithParam<std::tuple<ControlCase, Form>>
{
};

// A tab would move the rest of the name into the shortcut column, a line
// break would start a second line: the menu shows symbols, the tips the path.
TEST_P(ControlCharacters, areShownAsSymbolsInTheMenuAndKeptInTheTips)
{
    const auto& [row, form] = GetParam();
    QAction action(nullptr);
    ActionState state(&action);
    const QString menuText = QString::fromUtf8(row.menuText);
    const QString path = QStringLiteral("/home/ana/") + menuText.mid(menuText.indexOf(' ') + 1);
    SetText(state, form, menuText);
    SetTips(state, form, path);

    EXPECT_EQ(action.text(), QString::fromUtf8(row.shown));
    EXPECT_EQ(action.statusTip(), path);
    EXPECT_EQ(RenderedToolTip(action), path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ControlCharacters,
    ::testing::Combine(
        ::testing::Values(
            ControlCase{"tab", "&5 with\ttab.txt", "&5 with\u2409tab.txt"},
            ControlCase{"newline", "&1 two\nlines.txt", "&1 two\u240Alines.txt"},
            ControlCase{"escapeAndStartOfHeading", "&2 a\x1b\x01.txt", "&2 a\u241B\u2401.txt"},
            ControlCase{"deleteAndAmpersand", "1&0 x\x7f && y.txt", "1&0 x\u2421 && y.txt"}),
        ::testing::Values(Form::Wide, Form::Qt)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               (std::get<1>(info.param) == Form::Wide ? "wide" : "qt");
    });

} // namespace

namespace {

struct UnnumberedCase
{
    const char* name;
    const char* prefix;
};

class UnnumberedText : public ::testing::TestWithParam<std::tuple<UnnumberedCase, Form>>
{
};

// Without a number whose mnemonic is on a digit the whole text is the name:
// all of it is measured against the limit.
TEST_P(UnnumberedText, isElidedAsAWhole)
{
    const auto& [row, form] = GetParam();
    QAction action(nullptr);
    ActionState state(&action);
    const QString prefix = QString::fromUtf8(row.prefix);
    SetText(state, form, prefix + QString(200, QLatin1Char('x')) + QStringLiteral(".txt"));

    QString shown = action.text();
    shown.replace(QLatin1String("&&"), QLatin1String("&"));
    const QFontMetrics metrics(action.font());
    EXPECT_TRUE(shown.startsWith(prefix)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown),
              metrics.averageCharWidth() * HostKit::ActionTextCache::DefaultMenuTextWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, UnnumberedText,
    ::testing::Combine(::testing::Values(UnnumberedCase{"digitsWithoutMarker", "12 "},
                                         UnnumberedCase{"markerBeforeTheBlank", "1& "}),
                       ::testing::Values(Form::Wide, Form::Qt)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               (std::get<1>(info.param) == Form::Wide ? "wide" : "qt");
    });

} // namespace
