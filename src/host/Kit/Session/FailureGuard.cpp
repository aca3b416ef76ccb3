/*
 * Turns the exceptions a piece of work throws into messages and a plain true or false.
 */
#include "host/Kit/Session/FailureGuard.h"

#include "host/Kit/Services/ExceptionReporter.h"
#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Session/Notice.h"

#include "host/Common/OruException.h"
#include "host/Common/Path.h"

#include <QString>

namespace HostKit {

FailureGuard::FailureGuard(boost::shared_ptr<MessageService> messages,
                           boost::shared_ptr<ExceptionReporter> reporter)
    : messages(std::move(messages)), reporter(std::move(reporter))
{
}

bool FailureGuard::Run(const std::function<void()>& work) const
{
    // Notice derives from Common::Exception, so its handler has to stand before that one, or a
    // notice would be shown as an error. The return after the handlers is reached only through one
    // of them.
    try {
        work();
        return true;
    } catch (const Notice& notice) {
        messages->ShowNote(QString::fromWCharArray(notice.GetExceptionMessage()));
    } catch (const Common::OruException& exception) {
        reporter->ReportException(exception, true, Common::Path());
    } catch (const Common::Exception& exception) {
        messages->ShowError(QString::fromWCharArray(exception.GetExceptionMessage()));
    } catch (const std::exception& exception) {
        messages->ShowError(QString::fromUtf8(exception.what()));
    }
    return false;
}

} // namespace HostKit
