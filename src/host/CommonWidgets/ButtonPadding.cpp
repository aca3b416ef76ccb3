/*
 * Measures push button texts in each button's own font and turns the result into a minimum width.
 */
#include "host/CommonWidgets/ButtonPadding.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

namespace CommonWidgets {

void PadButtons(QWidget* parent)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        // The mnemonic marker takes no room on screen.
        const QString shown = QString(button->text()).remove(QLatin1Char('&'));
        const int padded = metrics.horizontalAdvance(shown) + 4 * metrics.averageCharWidth();
        // Taking the larger value keeps a wider existing minimum, and repeated calls don't add the
        // padding twice.
        button->setMinimumWidth(std::max(button->minimumWidth(), padded));
    }
}

} // namespace CommonWidgets
