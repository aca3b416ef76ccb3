/*
 * Loads the module's shared library, finds its two entry points by name and runs the initialiser,
 * all in the constructor, so that a finished object can create plugins until its destructor
 * releases the library.
 */
#include "LoadedHistoryModule.h"

#include "framework/IPlugin.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

void* Export(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("module export missing: ") + name);
    return symbol;
}

} // namespace

LoadedHistoryModule::LoadedHistoryModule(Oru::IApplication& application)
    : handle(dlopen(RECENTOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL))
{
    if (!handle)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    const auto initialize =
        reinterpret_cast<void (*)(Oru::IApplication*)>(Export(handle, "Initialize"));
    createPlugin =
        reinterpret_cast<Oru::IPlugin* (*)(const wchar_t*)>(Export(handle, "CreatePlugin"));
    initialize(&application);
}

LoadedHistoryModule::~LoadedHistoryModule()
{
    // Plugins the module created must be destroyed before this, while their code is still mapped.
    dlclose(handle);
}

std::unique_ptr<Oru::IPlugin> LoadedHistoryModule::CreateHistoryPlugin() const
{
    return std::unique_ptr<Oru::IPlugin>(createPlugin(L"RecentorPlugin"));
}
