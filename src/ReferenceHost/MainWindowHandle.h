#pragma once

#include "host/Application/IMainWindow.h"

#include <QPointer>
#include <QWidget>

namespace ReferenceHost {

// The main window as plug-ins see it. Holds the widget weakly: plug-ins may
// keep the service longer than the window lives.
class MainWindowHandle : public Oru::IMainWindow
{
public:
    ~MainWindowHandle() override;
    QWidget* GetWidget() override;
    void SetWidget(QWidget* widget);

private:
    QPointer<QWidget> widget;
};

} // namespace ReferenceHost
