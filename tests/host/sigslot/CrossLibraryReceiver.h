#pragma once

#include "Probe.h"

// Entry points of the receiver library, built as a separate module with
// hidden visibility the way a plug-in is.
extern "C" {
using CreateReceiverFunction = sigslot::has_slots<>* (*)(sigslot_test::Signal* signal, int* calls,
                                                         bool destroyOnCall);
}
