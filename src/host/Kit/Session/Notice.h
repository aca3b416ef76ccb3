#pragma once

#include "host/Kit/HostKitExport.h"

#include "host/Common/Exception.h"

namespace HostKit {

// Work that stopped for a reason the user should hear of, and that is no
// fault: FailureGuard shows it as information instead of as an error.
class HOST_KIT_EXPORT Notice : public Common::Exception
{
public:
    explicit Notice(std::wstring message);
    ~Notice() override;
};

} // namespace HostKit
