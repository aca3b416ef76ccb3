#pragma once

namespace Common {
class Exception;
class OruException;
} // namespace Common

namespace Recentor {

// The module's error report: the exception's own text in the host's error
// message box, nothing added.
void ShowErrorMessage(const Common::Exception& exception);

// Hands a framework exception to the host's exception reporter.
void ReportFrameworkException(const Common::OruException& exception);

} // namespace Recentor
