#pragma once

#include "host/Application/HostServicesExport.h"

#include <QLibrary>
#include <QString>

namespace Oru {
class IApplication;
class IPlugin;
} // namespace Oru

namespace HostServices {

// A plug-in module file loaded by path, with its two entry points found by
// their plain names: Initialize, then CreatePlugin per plug-in. Every plug-in
// it created must be destroyed before the file is unloaded (by Unload or the
// destructor), because their code lives in it.
class HOST_SERVICES_EXPORT ModuleLoader
{
public:
    enum class Result
    {
        Loaded,
        NotLoadable,   // ErrorString() says why
        NoEntryPoints, // a library, but not a plug-in module
        // Built against another major version of Qt than this process runs:
        // refused before any of its code runs, since two Qt versions in one
        // process crash. ErrorString() names both.
        OtherQtVersion,
    };

    ModuleLoader();
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Unloads what was loaded before. On failure nothing stays loaded.
    Result Load(const QString& path);
    // Why the last Load failed, naming the path as given.
    QString ErrorString() const;
    bool IsLoaded() const;

    // Only while loaded.
    void Initialize(Oru::IApplication* application) const;
    // Raw, as the module hands it out: the caller owns the result.
    Oru::IPlugin* CreatePlugin(const wchar_t* name) const;

    void Unload();
    // The file stays mapped after this object is gone, so that a leak
    // checker at exit still finds the symbols of what the module allocated.
    void KeepLoaded();

private:
    Result Check(const QString& path);
    Result Refuse(Result result, const QString& why);

    using InitializeFunction = void (*)(Oru::IApplication*);
    using CreatePluginFunction = Oru::IPlugin* (*)(const wchar_t*);

    QLibrary library;
    QString errorString;
    InitializeFunction initialize = nullptr;
    CreatePluginFunction createPlugin = nullptr;
    bool keepLoaded = false;
};

} // namespace HostServices
