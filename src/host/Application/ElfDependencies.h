#pragma once

#include "host/Application/HostServicesExport.h"

#include <QByteArray>
#include <QList>

class QIODevice;

namespace HostServices {

// The libraries a shared-library file of this system's kind names as needed,
// read from the file the way the dynamic linker finds them (through the
// loaded segments), without loading it. Every offset and size in the file is
// checked against the file, so a damaged or hostile one is only reported.
class HOST_SERVICES_EXPORT ElfDependencies
{
public:
    enum class Problem
    {
        None,
        NotElf,
        OtherSystem, // another word size or byte order
        NotSharedLibrary,
        Damaged,
    };

    // From an open, seekable device.
    Problem Read(QIODevice& device);
    const QList<QByteArray>& GetNeeded() const;

private:
    QList<QByteArray> needed;
};

} // namespace HostServices
