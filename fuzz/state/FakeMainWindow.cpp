#include "FakeMainWindow.h"

namespace RecentorFuzz {

QWidget* FakeMainWindow::GetWidget()
{
    return nullptr;
}

} // namespace RecentorFuzz
