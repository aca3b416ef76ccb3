/*
 * Turns an exception into an error message with an optional details line. The exception's own text
 * is the message; the source position and the path concerned are added only when known.
 */
#include "host/Kit/Services/ExceptionReporter.h"

#include "host/Kit/Services/MessageService.h"

#include "host/Common/OruException.h"
#include "host/Common/Path.h"

#include <QCoreApplication>

namespace HostKit {

ExceptionReporter::ExceptionReporter(boost::shared_ptr<MessageService> messages)
    : messages(std::move(messages))
{
}

ExceptionReporter::~ExceptionReporter() = default;

void ExceptionReporter::ReportException(const Common::Exception& exception, bool /*flag*/,
                                        const Common::Path& path)
{
    QStringList details;
    // The pointer form of the cast yields null for other exceptions, which then simply get no
    // position.
    if (const auto* framework = dynamic_cast<const Common::OruException*>(&exception)) {
        details << QCoreApplication::translate("ExceptionReporter", "Raised in %1, line %2.")
                       .arg(QString::fromStdString(framework->GetFile()))
                       .arg(framework->GetLine());
    }
    if (!path.IsEmpty()) {
        details << QCoreApplication::translate("ExceptionReporter", "Concerning %1.")
                       .arg(QString::fromStdWString(path.AsString()));
    }
    // Joining an empty list gives an empty string, so the details may be blank.
    messages->ShowError(QString::fromWCharArray(exception.GetExceptionMessage()),
                        details.join(QLatin1Char(' ')));
}

} // namespace HostKit
