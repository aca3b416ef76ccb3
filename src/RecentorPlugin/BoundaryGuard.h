#pragma once

#include "host/Common/Exception.h"

#include <exception>
#include <utility>

namespace Recentor {

// Reports what reached the edge of the module: a host failure in the host's
// error message box, or, when that fails too, as a Qt warning.
void ReportAtBoundary(const char* where, const Common::Exception& failure) noexcept;
// Any other escaping failure goes to the Qt warning log.
void WarnAtBoundary(const char* where, const char* what) noexcept;

// Runs module code that Qt's event loop or the dispatcher's emission called
// into. Nothing thrown may leave it: an exception through Qt's event loop is
// undefined behaviour, and one through an emission skips the receivers after
// this one.
template <class Work> void Guarded(const char* where, Work&& work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (const Common::Exception& failure) {
        ReportAtBoundary(where, failure);
    } catch (const std::exception& failure) {
        WarnAtBoundary(where, failure.what());
    } catch (...) {
        WarnAtBoundary(where, "an exception of unknown type");
    }
}

} // namespace Recentor
