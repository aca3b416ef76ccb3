/*
 * Defines the destructor out of line, which anchors the interface's vtable here.
 */
#include "host/Persistence/IFileStore.h"

namespace Persistence {

IFileStore::~IFileStore() = default;

} // namespace Persistence
