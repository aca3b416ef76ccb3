#include "host/Application/IMainWindow.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IMainWindow::~IMainWindow() = default;

} // namespace Oru
