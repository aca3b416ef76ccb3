#include "host/Application/IMessageService.h"

namespace Oru {

// Out of line so that the vtable and RTTI have one home for host and module.
IMessageService::~IMessageService() = default;

} // namespace Oru
