#include "host/Kit/Services/LocationService.h"

#include "host/Common/Exception.h"

#include <QDir>

namespace HostKit {

namespace {

// Documents are announced by their resolved paths, so the location is
// resolved too: a link to it, or a link inside it, excludes the same files.
QString Canonical(const QString& location)
{
    const QString absolute =
        QDir::cleanPath(location.isEmpty() ? QDir::tempPath() : QDir(location).absolutePath());
    const QString canonical = QDir(absolute).canonicalPath();
    return canonical.isEmpty() ? absolute : canonical;
}

} // namespace

LocationService::LocationService(const QString& location) : excludedLocation(Canonical(location)) {}

LocationService::~LocationService() = default;

std::wstring LocationService::GetLocation(const std::wstring& name, bool /*flag*/)
{
    if (!name.empty())
        throw Common::Exception(L"There is no location named \"" + name + L"\".");
    return excludedLocation.toStdWString();
}

} // namespace HostKit
