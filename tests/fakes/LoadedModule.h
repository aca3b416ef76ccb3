#pragma once

#include "host/Application/ModuleLoader.h"

#include <memory>
#include <string>

namespace TestFakes {

// A module file loaded through the host's loader for as long as this object
// lives, by default the one this build produced; one that does not load
// throws here. Every plug-in it made must be gone before this object is.
class LoadedModule
{
public:
    static const char* const modulePath;

    explicit LoadedModule(const std::string& path = modulePath);
    // Loaded and initialised with `application`.
    explicit LoadedModule(Oru::IApplication& application);
    ~LoadedModule();

    void Initialize(Oru::IApplication* application) const;
    // Raw, as the host receives it: the caller owns the result.
    Oru::IPlugin* CreatePlugin(const wchar_t* name) const;
    std::unique_ptr<Oru::IPlugin> Create(const wchar_t* name) const;
    void KeepLoaded();

private:
    HostServices::ModuleLoader loader;
};

} // namespace TestFakes
