#pragma once

#include "host/CommonWidgets/CommonWidgetsExport.h"

#include <QDialog>

namespace CommonWidgets {

// The host's dialog base: a QDialog that carries a name (its object name
// and the key under which its geometry is remembered) and the host's common
// window behaviour.
class COMMON_WIDGETS_EXPORT CommonDialog : public QDialog
{
    Q_OBJECT

public:
    CommonDialog(const QString& name, QWidget* parent, Qt::WindowFlags flags, bool showHelpButton);
    ~CommonDialog() override;

    bool HasHelpButton() const;

private:
    bool showHelpButton;
};

} // namespace CommonWidgets
