#pragma once

#include "host/Application/ILocationService.h"

#include <QString>

namespace ReferenceHost {

// Names the folder whose documents are never recorded: the one the user
// configured, or else the system's temporary folder, whose files come and go.
class LocationService : public Oru::ILocationService
{
public:
    explicit LocationService(const QString& excludedLocation);
    ~LocationService() override;

    std::wstring GetLocation(const std::wstring& name, bool flag) override;

private:
    QString excludedLocation;
};

} // namespace ReferenceHost
