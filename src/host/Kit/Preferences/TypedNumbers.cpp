#include "host/Kit/Preferences/TypedNumbers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace HostKit {

void TakeTypedNumbersFirst(QWidget* dialog)
{
    static const char* const Marker = "recentorTypedNumbersFirst";
    if (dialog->property(Marker).toBool())
        return;
    dialog->setProperty(Marker, true);
    for (QAbstractSpinBox* spinBox : dialog->findChildren<QAbstractSpinBox*>())
        spinBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // "pressed" comes before "clicked", and so before any slot of the click.
    const QPointer<QWidget> guarded(dialog);
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::pressed, dialog, [guarded] {
            for (QAbstractSpinBox* spinBox : guarded->findChildren<QAbstractSpinBox*>())
                spinBox->interpretText();
        });
    }
}

} // namespace HostKit
