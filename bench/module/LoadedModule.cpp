/*
 * Wraps dlopen, dlsym and dlclose so that a failure to open the file or find a symbol throws;
 * pointers from Symbol may be used only while the object lives.
 */
#include "LoadedModule.h"

#include <dlfcn.h>

#include <stdexcept>

LoadedModule::LoadedModule(const std::string& path)
    : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle == nullptr) {
        throw std::runtime_error(std::string("dlopen: ") + dlerror());
    }
}

LoadedModule::~LoadedModule()
{
    dlclose(handle);
}

void* LoadedModule::Symbol(const char* name) const
{
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        throw std::runtime_error(std::string("dlsym: ") + name);
    }
    return symbol;
}

bool LoadedModule::StaysLoaded(const std::string& path)
{
    // RTLD_NOLOAD never maps the file, but a successful probe adds a reference that must be closed
    // again.
    void* probe = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (probe == nullptr) {
        return false;
    }
    dlclose(probe);
    return true;
}
