/*
 * Lets an object write its state into a shared IStateData and later take it back from one.
 */
#pragma once

#include "framework/FrameworkExport.h"

#include <boost/shared_ptr.hpp>

namespace Oru {

class IStateData;

class ORU_FRAMEWORK_EXPORT IState
{
public:
    virtual ~IState();
    virtual void SaveState(boost::shared_ptr<IStateData> data) = 0;
    virtual void RestoreState(boost::shared_ptr<IStateData> data) = 0;
};

} // namespace Oru
