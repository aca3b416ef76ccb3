/*
 * Passes exceptions on to the host's message service or exception reporter, both reached through
 * GetApplication at each call. That throws while no application is set, so callers must expect
 * either report to fail with an exception of its own.
 */
#include "ErrorReports.h"

#include "ModuleAccess.h"

#include "host/Application/IApplication.h"
#include "host/Application/IExceptionReporter.h"
#include "host/Application/IMessageService.h"
#include "host/Common/OruException.h"
#include "host/Common/Path.h"

#include <string>

namespace Recentor {

namespace {

constexpr int ErrorStyle = Oru::IMessageService::StyleError;
constexpr int ErrorOption = Oru::IMessageService::OptionOk;

} // namespace

void ShowErrorMessage(const Common::Exception& exception)
{
    const std::wstring text = exception.GetExceptionMessage();
    const std::wstring none;
    GetApplication()->GetMessageService()->ShowMessage(text, ErrorStyle, ErrorOption, none, none,
                                                       none, true);
}

void ReportFrameworkException(const Common::OruException& exception)
{
    // The reporter's path argument is filled with an empty path.
    GetApplication()->GetExceptionReporter()->ReportException(
        exception, true, Common::Path(std::wstring(), std::wstring()));
}

} // namespace Recentor
