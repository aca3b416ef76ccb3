#include "support/ModuleLoader.h"

#include "framework/IPlugin.h"

#include <dlfcn.h>

#include <stdexcept>

namespace TestSupport {

namespace {

// dlsym hands out a data pointer; the exports are functions.
template <class Function> Function FindExport(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("export missing: ") + name);
    return reinterpret_cast<Function>(symbol);
}

} // namespace

const char* const ModuleLoader::modulePath = RECENTOR_MODULE_PATH;

ModuleLoader::ModuleLoader(const std::string& path)
{
    // RTLD_LOCAL as a host keeps plug-ins apart; RTLD_NOW so that a missing
    // symbol fails here rather than in the middle of a test.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        throw std::runtime_error("cannot load " + path + ": " + (error ? error : "unknown error"));
    }
    try {
        initialize = FindExport<InitializeFunction>(handle, "Initialize");
        createPlugin = FindExport<CreatePluginFunction>(handle, "CreatePlugin");
    } catch (...) {
        dlclose(handle);
        throw;
    }
}

ModuleLoader::~ModuleLoader()
{
    dlclose(handle);
}

void ModuleLoader::Initialize(Oru::IApplication* application) const
{
    initialize(application);
}

Oru::IPlugin* ModuleLoader::CreatePlugin(const wchar_t* name) const
{
    return createPlugin(name);
}

std::unique_ptr<Oru::IPlugin> ModuleLoader::Create(const wchar_t* name) const
{
    return std::unique_ptr<Oru::IPlugin>(createPlugin(name));
}

} // namespace TestSupport
