#pragma once

#include "host/Application/ModuleLoader.h"
#include "host/Kit/HostKitExport.h"

#include <boost/shared_ptr.hpp>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace Oru {
class IApplication;
class IPlugin;
} // namespace Oru

namespace HostKit {

// The history module as this host runs it: found by path or in the default
// places, initialised with the host application, its plug-ins created by
// name, and every failure turned into one message for the user. The plug-ins
// are destroyed before the file is unloaded, because their code lives in it.
class HOST_KIT_EXPORT HistoryModule
{
public:
    HistoryModule();
    ~HistoryModule();
    HistoryModule(const HistoryModule&) = delete;
    HistoryModule& operator=(const HistoryModule&) = delete;

    // Where to look when no path is given: beside the executable, the
    // build's library folder, the installed module folder.
    static QStringList DefaultLocations();
    // The first default location that holds the module; empty if none.
    static QString FindModule();

    // Returns an empty string on success, otherwise what went wrong. A
    // failure leaves nothing loaded. An empty path searches the defaults.
    QString Load(const QString& path, Oru::IApplication& application,
                 const std::vector<std::wstring>& pluginNames);
    const std::vector<boost::shared_ptr<Oru::IPlugin>>& GetPlugins() const;
    bool IsLoaded() const;
    const QString& GetPath() const;
    // Destroys the plug-ins, then unloads the file. Every other holder of a
    // plug-in must have let go of it first.
    void Unload();

private:
    QString CreatePlugins(Oru::IApplication& application,
                          const std::vector<std::wstring>& pluginNames);

    HostServices::ModuleLoader loader;
    QString path;
    std::vector<boost::shared_ptr<Oru::IPlugin>> plugins;
};

} // namespace HostKit
