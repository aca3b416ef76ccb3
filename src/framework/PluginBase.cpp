/*
 * Gives plug-ins Activate and Deactivate steps that do nothing.
 */
#include "framework/PluginBase.h"

namespace Oru {

PluginBase::~PluginBase() = default;

void PluginBase::Activate() {}

void PluginBase::Deactivate() {}

} // namespace Oru
