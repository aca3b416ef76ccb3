#include "framework/IPreferencesHandler.h"

namespace Oru {

IPreferencesHandler::IPreferencesHandler() = default;

// Out of line so that the vtable and RTTI have one home for host and module.
IPreferencesHandler::~IPreferencesHandler() = default;

} // namespace Oru
