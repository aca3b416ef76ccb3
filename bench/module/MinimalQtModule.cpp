// The floor of the module-load benchmarks: a plug-in file that links
// QtWidgets as the module does and exports the same two functions, so what
// is left is the loader's and Qt's own cost.

#include <QWidget>

namespace {
const void* volatile kept = nullptr;
}

extern "C" __attribute__((visibility("default"))) void Initialize(void* application)
{
    kept = application;
    // A QtWidgets symbol, so the library needs QtWidgets like the module.
    kept = &QWidget::staticMetaObject;
}

extern "C" __attribute__((visibility("default"))) void* CreatePlugin(const wchar_t*)
{
    return nullptr;
}
