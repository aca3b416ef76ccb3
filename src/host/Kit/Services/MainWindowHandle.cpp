/*
 * Holds one widget pointer, which SetWidget replaces and GetWidget hands out.
 */
#include "host/Kit/Services/MainWindowHandle.h"

namespace HostKit {

MainWindowHandle::~MainWindowHandle() = default;

QWidget* MainWindowHandle::GetWidget()
{
    return widget.data();
}

void MainWindowHandle::SetWidget(QWidget* newWidget)
{
    widget = newWidget;
}

} // namespace HostKit
