#pragma once

#include "host/Kit/HostKitExport.h"

class QString;
class QWidget;

namespace HostKit {

// A number typed into a spin box counts once it is valid or the editor loses
// focus. A button reached without a focus change (its mnemonic, a click
// that takes no focus) would otherwise act on the old value while the typed
// text stays on screen. This makes every button of `dialog` take what its
// spin boxes show first. Text that is no number in the box's range is never
// turned into another number: the box shows its last valid value again and
// says which numbers it takes. Once per dialog, however often it is called.
HOST_KIT_EXPORT void TakeTypedNumbersFirst(QWidget* dialog);

// What a spin box says when its text was out of its range.
HOST_KIT_EXPORT QString AllowedRangeText(int minimum, int maximum);

} // namespace HostKit
