#pragma once

#include "host/Kit/HostKitExport.h"
class QWidget;

namespace HostKit {

// A number typed into a spin box counts once it is valid or the editor loses
// focus. A button reached without a focus change (its mnemonic, a click
// that takes no focus) would otherwise act on the old value while the typed
// text stays on screen. This makes every button of `dialog` take what its
// spin boxes show first, a number below the minimum becoming the minimum.
// Once per dialog, however often it is called.
HOST_KIT_EXPORT void TakeTypedNumbersFirst(QWidget* dialog);

} // namespace HostKit
