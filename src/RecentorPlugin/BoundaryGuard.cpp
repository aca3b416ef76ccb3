/*
 * Handles failures that have reached the module's edge. A host failure is first shown through
 * ShowErrorMessage; when that throws, the original text goes to qWarning, with the second
 * failure's text where it has one.
 */
#include "BoundaryGuard.h"

#include "ErrorReports.h"

#include "host/Common/Exception.h"

#include <QString>
#include <QtGlobal>

namespace Recentor {

namespace {

QString WideText(const Common::Exception& failure)
{
    return QString::fromWCharArray(failure.GetExceptionMessage());
}

// The last resort must not throw either; a warning that cannot be written
// is dropped.
template <class Write> void Warn(Write&& write) noexcept
{
    try {
        write();
    } catch (...) {
    }
}

} // namespace

void ReportAtBoundary(const char* where, const Common::Exception& failure) noexcept
{
    try {
        ShowErrorMessage(failure);
        return;
    } catch (const Common::Exception& showing) {
        // The texts are converted inside the lambda because that can throw too, and an exception
        // leaving this noexcept function would end the process.
        Warn([&] {
            qWarning("Recentor: %s: %s (showing it failed: %s)", where,
                     qUtf8Printable(WideText(failure)), qUtf8Printable(WideText(showing)));
        });
    } catch (const std::exception& showing) {
        Warn([&] {
            qWarning("Recentor: %s: %s (showing it failed: %s)", where,
                     qUtf8Printable(WideText(failure)), showing.what());
        });
    } catch (...) {
        Warn([&] {
            qWarning("Recentor: %s: %s (showing it failed)", where,
                     qUtf8Printable(WideText(failure)));
        });
    }
}

// Goes through Warn as well, so a throw while writing is swallowed.
void WarnAtBoundary(const char* where, const char* what) noexcept
{
    Warn([&] { qWarning("Recentor: %s: %s", where, what); });
}

} // namespace Recentor
