#pragma once

#include <QString>

// A character device that reads zeros without end. As root it is a private
// node in `folder`, so that a fault writing through it replaces that node
// and never the system's /dev/zero; others get /dev/zero, which they cannot
// replace.
QString EndlessDevice(const QString& folder);
