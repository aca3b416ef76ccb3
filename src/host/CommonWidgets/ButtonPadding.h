#pragma once

#include "host/CommonWidgets/CommonWidgetsExport.h"

class QWidget;

namespace CommonWidgets {

// Some styles fit a push button to its text with hardly a pixel to spare,
// which longer translations ("Abbrechen", "Übernehmen") make look cramped:
// every push button under `parent` gets room of two average characters on
// each side of its text.
COMMON_WIDGETS_EXPORT void PadButtons(QWidget* parent);

} // namespace CommonWidgets
