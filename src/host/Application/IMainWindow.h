#pragma once

#include "host/Application/HostServicesExport.h"

class QWidget;

namespace Oru {

class HOST_SERVICES_EXPORT IMainWindow
{
public:
    virtual ~IMainWindow();
    // The widget that parents the dialogs of plug-ins.
    virtual QWidget* GetWidget() = 0;
};

} // namespace Oru
