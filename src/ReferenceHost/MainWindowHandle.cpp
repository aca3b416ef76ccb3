/*
 * Guards the widget pointer, so `GetWidget` returns null once the widget is destroyed.
 */
#include "MainWindowHandle.h"

namespace ReferenceHost {

MainWindowHandle::~MainWindowHandle() = default;

QWidget* MainWindowHandle::GetWidget()
{
    return widget.data();
}

void MainWindowHandle::SetWidget(QWidget* newWidget)
{
    widget = newWidget;
}

} // namespace ReferenceHost
