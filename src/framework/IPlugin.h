/*
 * Adds a pair of activation calls to an object with an id.
 */
#pragma once

#include "framework/IIdentifiable.h"

namespace Oru {

class ORU_FRAMEWORK_EXPORT IPlugin : public IIdentifiable
{
public:
    ~IPlugin() override;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

} // namespace Oru
