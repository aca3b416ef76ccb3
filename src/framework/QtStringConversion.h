#pragma once

#include "framework/FrameworkExport.h"

#include <QString>

#include <string>

namespace Oru {

// The wide text as a QString, for the Qt extension's texts: what
// QString::fromStdWString gives, without its general UTF-32 decoder for
// text of the Basic Multilingual Plane.
ORU_FRAMEWORK_EXPORT QString ToQString(const std::wstring& text);

} // namespace Oru
