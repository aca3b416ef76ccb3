#include "host/Kit/Preferences/TypedNumbers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace HostKit {

namespace {

const char* const NoticeName = "typedNumberNotice";
constexpr int NoticeMilliseconds = 6000;

// A tool-tip-like note under the spin box. Not a QToolTip: that one goes at
// the next key, which is often the very key that left the box.
void ShowRange(QSpinBox* spinBox)
{
    QWidget* window = spinBox->window();
    auto* notice = window->findChild<QLabel*>(QLatin1String(NoticeName));
    if (!notice) {
        notice = new QLabel(window, Qt::ToolTip);
        notice->setObjectName(QLatin1String(NoticeName));
        notice->setForegroundRole(QPalette::ToolTipText);
        notice->setBackgroundRole(QPalette::ToolTipBase);
        notice->setAutoFillBackground(true);
        notice->setMargin(4);
        auto* timer = new QTimer(notice);
        timer->setSingleShot(true);
        timer->setInterval(NoticeMilliseconds);
        QObject::connect(timer, &QTimer::timeout, notice, &QWidget::hide);
    }
    notice->setText(AllowedRangeText(spinBox->minimum(), spinBox->maximum()));
    notice->adjustSize();
    notice->move(spinBox->mapToGlobal(QPoint(0, spinBox->height())));
    notice->show();
    notice->findChild<QTimer*>()->start();
}

// Puts the last valid value back where the text is not one, and says the
// range, before the spin box would correct the text on its own. False when
// the text was not a valid number.
bool TakeTypedNumber(QSpinBox* spinBox)
{
    const bool valid = spinBox->hasAcceptableInput();
    spinBox->interpretText();
    if (!valid)
        ShowRange(spinBox);
    return valid;
}

// Focus leaving the box and Enter in it both interpret its text.
class TypedNumberFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* spinBox = qobject_cast<QSpinBox*>(watched);
        if (!spinBox || !Interprets(*event))
            return false;
        // Enter would go on to the dialog's default button: it is held back,
        // so that the value put back is seen before anything is applied.
        return !TakeTypedNumber(spinBox) && event->type() == QEvent::KeyPress;
    }

private:
    static bool Interprets(const QEvent& event)
    {
        if (event.type() == QEvent::FocusOut)
            return true;
        if (event.type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

} // namespace

QString AllowedRangeText(int minimum, int maximum)
{
    return QCoreApplication::translate("HostKit::TypedNumbers", "Enter a number from %1 to %2.")
        .arg(minimum)
        .arg(maximum);
}

void TakeTypedNumbersFirst(QWidget* dialog)
{
    static const char* const Marker = "recentorTypedNumbersFirst";
    if (dialog->property(Marker).toBool())
        return;
    dialog->setProperty(Marker, true);
    auto* filter = new TypedNumberFilter(dialog);
    for (QSpinBox* spinBox : dialog->findChildren<QSpinBox*>()) {
        spinBox->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
        spinBox->installEventFilter(filter);
    }
    // "pressed" comes before "clicked", and so before any slot of the click.
    const QPointer<QWidget> guarded(dialog);
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::pressed, dialog, [guarded] {
            for (QSpinBox* spinBox : guarded->findChildren<QSpinBox*>())
                TakeTypedNumber(spinBox);
        });
    }
}

} // namespace HostKit
