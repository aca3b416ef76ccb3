/*
 * Answers the unnamed location with a folder fixed at construction, and throws for any other name.
 */
#include "LocationService.h"

#include "host/Common/Exception.h"

#include <QDir>

namespace ReferenceHost {

// A relative path is resolved against the current directory at construction, so later directory
// changes don't move it.
LocationService::LocationService(const QString& location)
    : excludedLocation(
          QDir::cleanPath(location.isEmpty() ? QDir::tempPath() : QDir(location).absolutePath()))
{
}

LocationService::~LocationService() = default;

std::wstring LocationService::GetLocation(const std::wstring& name, bool /*flag*/)
{
    if (!name.empty())
        throw Common::Exception(L"There is no location named \"" + name + L"\".");
    return excludedLocation.toStdWString();
}

} // namespace ReferenceHost
