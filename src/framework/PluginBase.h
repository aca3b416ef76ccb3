/*
 * Spares a plug-in from writing Activate and Deactivate when it needs neither.
 */
#pragma once

#include "framework/IPlugin.h"

namespace Oru {

class ORU_FRAMEWORK_EXPORT PluginBase : public IPlugin
{
public:
    ~PluginBase() override;
    void Activate() override;
    void Deactivate() override;
};

} // namespace Oru
