/*
 * Turns a fault kind into a thrown exception, a callable that throws it later, or a name for test
 * rows.
 */
#include "support/Faults.h"

#include "host/Common/OruException.h"
#include "host/Common/StringConversion.h"

#include <stdexcept>

namespace TestSupport {

void RaiseFault(FaultKind kind, const std::wstring& message)
{
    switch (kind) {
    case FaultKind::HostException:
        throw Common::Exception(message);
    case FaultKind::FrameworkException:
        throw Common::OruException(__FILE__, __LINE__, message);
    case FaultKind::OtherException:
        // Leaves the switch for the throw below it, so every path throws, as [[noreturn]]
        // requires.
        break;
    }
    throw std::runtime_error(Common::ToSString(message));
}

std::function<void()> FaultRaiser(FaultKind kind, const std::wstring& message)
{
    // Captured by value, because the callable may run after the arguments are gone.
    return [kind, message]() { RaiseFault(kind, message); };
}

std::string FaultName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::HostException:
        return "HostException";
    case FaultKind::FrameworkException:
        return "FrameworkException";
    case FaultKind::OtherException:
        break;
    }
    return "OtherException";
}

} // namespace TestSupport
