#pragma once

#include <QString>
#include <QStringList>

namespace HostKit {

// What a host decides about its history session; every field may stay empty.
struct SessionOptions
{
    QString stateFile;        // empty: StateFile::DefaultPath()
    QString modulePath;       // empty: HistoryModule::DefaultLocations()
    QString excludedLocation; // empty: the system's temporary folder
    // The host's own catalogues beside the module ("myhost" for "myhost_de.qm").
    QStringList hostCatalogues;
    bool logMessages = false; // messages to standard error instead of message boxes
};

} // namespace HostKit
