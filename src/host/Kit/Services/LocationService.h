#pragma once

#include "host/Application/ILocationService.h"
#include "host/Kit/HostKitExport.h"

#include <QString>

namespace HostKit {

// Names the folder whose documents are never recorded: the one the user
// configured, or else the system's temporary folder, whose files come and go.
class HOST_KIT_EXPORT LocationService : public Oru::ILocationService
{
public:
    explicit LocationService(const QString& excludedLocation);
    ~LocationService() override;

    std::wstring GetLocation(const std::wstring& name, bool flag) override;

private:
    QString excludedLocation;
};

} // namespace HostKit
