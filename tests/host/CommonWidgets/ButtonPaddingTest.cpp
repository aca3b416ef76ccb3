#include "host/CommonWidgets/ButtonPadding.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct PaddingRow
{
    const char* name;
    QString text;
    int ownMinimum;
    // The width the text takes on screen, in the button's font.
    QString shown;
};

void PrintTo(const PaddingRow& row, std::ostream* out)
{
    *out << row.name;
}

class ButtonPaddingTest : public testing::TestWithParam<PaddingRow>
{
};

// Two average characters on each side of the text, unless the button asked
// for more itself; a button inside a child widget is padded too.
TEST_P(ButtonPaddingTest, givesRoomOfTwoCharactersOnEachSide)
{
    QWidget parent;
    auto* group = new QWidget(&parent);
    auto* button = new QPushButton(GetParam().text, group);
    button->setMinimumWidth(GetParam().ownMinimum);
    CommonWidgets::PadButtons(&parent);
    const QFontMetrics metrics(button->font());
    const int padded = metrics.horizontalAdvance(GetParam().shown) + 4 * metrics.averageCharWidth();
    EXPECT_EQ(button->minimumWidth(), std::max(GetParam().ownMinimum, padded));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonPaddingTest,
    testing::Values(PaddingRow{"shortText", QStringLiteral("OK"), 0, QStringLiteral("OK")},
                    PaddingRow{"germanText", QStringLiteral("\u00dcbernehmen"), 0,
                               QStringLiteral("\u00dcbernehmen")},
                    PaddingRow{"mnemonicMarkerTakesNoRoom", QStringLiteral("&Abbrechen"), 0,
                               QStringLiteral("Abbrechen")},
                    PaddingRow{"aWiderMinimumOfItsOwnIsKept", QStringLiteral("OK"), 900,
                               QStringLiteral("OK")}),
    [](const testing::TestParamInfo<PaddingRow>& info) { return std::string(info.param.name); });

} // namespace
