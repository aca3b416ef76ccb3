#include "host/CommonWidgets/CommonDialog.h"

namespace CommonWidgets {

CommonDialog::CommonDialog(const QString& name, QWidget* parent, Qt::WindowFlags flags,
                           bool showHelpButton)
    : QDialog(parent, flags), showHelpButton(showHelpButton)
{
    setObjectName(name);
}

CommonDialog::~CommonDialog() = default;

bool CommonDialog::HasHelpButton() const
{
    return showHelpButton;
}

} // namespace CommonWidgets
