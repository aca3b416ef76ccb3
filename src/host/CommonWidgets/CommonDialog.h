#pragma once

#include "host/CommonWidgets/CommonWidgetsExport.h"

#include <QDialog>

namespace CommonWidgets {

// The host's dialog base: a QDialog that carries a name (its object name and
// the key under which the process remembers where the user left it) and the
// host's common window behaviour.
class COMMON_WIDGETS_EXPORT CommonDialog : public QDialog
{
    Q_OBJECT

public:
    CommonDialog(const QString& name, QWidget* parent, Qt::WindowFlags flags, bool showHelpButton);
    ~CommonDialog() override;

    QString GetName() const;
    bool HasHelpButton() const;

    // Forgets every remembered geometry; for hosts that reset their layout.
    static void ForgetGeometries();

    void setVisible(bool visible) override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QString name;
    bool showHelpButton;
    bool geometryRestored = false;
};

} // namespace CommonWidgets
