#include "host/CommonWidgets/CommonDialog.h"

#include "host/CommonWidgets/ButtonPadding.h"

#include <QByteArray>
#include <QHash>
#include <QHideEvent>

namespace CommonWidgets {

namespace {

// Plug-ins build a fresh dialog each time one is asked for, so the place a
// user gave a dialog has to outlive the object; keyed by the dialog's name,
// kept for the life of the process only.
QHash<QString, QByteArray>& RememberedGeometries()
{
    static QHash<QString, QByteArray> geometries;
    return geometries;
}

Qt::WindowFlags WithHelpButton(Qt::WindowFlags flags, bool showHelpButton)
{
    if (showHelpButton)
        return flags | Qt::WindowContextHelpButtonHint;
    return flags & ~Qt::WindowContextHelpButtonHint;
}

} // namespace

CommonDialog::CommonDialog(const QString& name, QWidget* parent, Qt::WindowFlags flags,
                           bool showHelpButton)
    : QDialog(parent, WithHelpButton(flags, showHelpButton)), name(name),
      showHelpButton(showHelpButton)
{
    setObjectName(name);
}

CommonDialog::~CommonDialog() = default;

QString CommonDialog::GetName() const
{
    return name;
}

bool CommonDialog::HasHelpButton() const
{
    return showHelpButton;
}

void CommonDialog::ForgetGeometries()
{
    RememberedGeometries().clear();
}

void CommonDialog::setVisible(bool visible)
{
    // Restored before QDialog places the window, so that a remembered place
    // wins over centring on the parent. Only the first show takes it: a
    // dialog hidden and shown again stays where it was.
    if (visible && !geometryRestored && !name.isEmpty()) {
        geometryRestored = true;
        const auto found = RememberedGeometries().constFind(name);
        if (found != RememberedGeometries().constEnd())
            restoreGeometry(found.value());
    }
    // The texts are final by now, translated included.
    if (visible)
        PadButtons(this);
    QDialog::setVisible(visible);
}

void CommonDialog::hideEvent(QHideEvent* event)
{
    if (!name.isEmpty() && !event->spontaneous())
        RememberedGeometries().insert(name, saveGeometry());
    QDialog::hideEvent(event);
}

} // namespace CommonWidgets
