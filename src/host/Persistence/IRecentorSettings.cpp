/*
 * Gives the settings interface its one out-of-line definition, the virtual destructor.
 */
#include "host/Persistence/IRecentorSettings.h"

namespace Persistence {

IRecentorSettings::~IRecentorSettings() = default;

} // namespace Persistence
