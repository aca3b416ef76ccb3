#pragma once

#include "host/Application/IMainWindow.h"
#include "host/Kit/HostKitExport.h"

#include <QPointer>
#include <QWidget>

namespace HostKit {

// The main window as plug-ins see it. Holds the widget weakly: plug-ins may
// keep the service longer than the window lives.
class HOST_KIT_EXPORT MainWindowHandle : public Oru::IMainWindow
{
public:
    ~MainWindowHandle() override;
    QWidget* GetWidget() override;
    void SetWidget(QWidget* widget);

private:
    QPointer<QWidget> widget;
};

} // namespace HostKit
