/*
 * Hands the message to the base class, from which FailureGuard reads it.
 */
#include "host/Kit/Session/Notice.h"

namespace HostKit {

Notice::Notice(std::wstring message) : Common::Exception(std::move(message)) {}

Notice::~Notice() = default;

} // namespace HostKit
