#pragma once

#include <boost/shared_ptr.hpp>

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <vector>

namespace Oru {
class IApplication;
class IPlugin;
} // namespace Oru

namespace ReferenceHost {

// Loads a plug-in module file by path, initialises it with the host
// application and creates its plug-ins by name. The plug-ins are destroyed
// before the file is unloaded, because their code lives in it.
class ModuleLoader
{
public:
    ModuleLoader();
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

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

    QLibrary library;
    QString path;
    std::vector<boost::shared_ptr<Oru::IPlugin>> plugins;
};

} // namespace ReferenceHost
