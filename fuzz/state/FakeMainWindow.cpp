/*
 * Returns the widget pointer given at construction, null included, without owning it.
 */
#include "FakeMainWindow.h"

namespace RecentorFuzz {

FakeMainWindow::FakeMainWindow(QWidget* widget) : widget(widget) {}

QWidget* FakeMainWindow::GetWidget()
{
    return widget;
}

} // namespace RecentorFuzz
