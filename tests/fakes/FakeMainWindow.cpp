/*
 * Passes on a widget pointer without owning or deleting it.
 */
#include "fakes/FakeMainWindow.h"

namespace TestFakes {

FakeMainWindow::FakeMainWindow(QWidget* widget) : widget(widget) {}

QWidget* FakeMainWindow::GetWidget()
{
    return widget;
}

} // namespace TestFakes
