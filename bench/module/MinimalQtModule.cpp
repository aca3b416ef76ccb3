// The floor of the module-load benchmark: a plug-in file that links
// QtWidgets as the module does and exports the same two functions, so what
// is left is the dynamic loader's and Qt's own cost.

#include <QWidget>

namespace {
void* volatile kept = nullptr;
}

extern "C" __attribute__((visibility("default"))) void Initialize(void* application)
{
    kept = application;
}

extern "C" __attribute__((visibility("default"))) void* CreatePlugin(const wchar_t*)
{
    // A QtWidgets symbol, so the library needs QtWidgets like the module.
    return const_cast<QMetaObject*>(&QWidget::staticMetaObject);
}
