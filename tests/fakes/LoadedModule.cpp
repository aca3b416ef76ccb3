/*
 * Loads a module through the host's loader and forwards requests to it. Loading happens in the
 * constructor, so an existing object has a loaded module; initialising it is a separate step
 * unless an application is passed in.
 */
#include "fakes/LoadedModule.h"

#include "framework/IPlugin.h"

#include <stdexcept>

namespace TestFakes {

const char* const LoadedModule::modulePath = RECENTOR_MODULE_PATH;

LoadedModule::LoadedModule(const std::string& path)
{
    if (loader.Load(QString::fromStdString(path)) != HostServices::ModuleLoader::Result::Loaded)
        throw std::runtime_error("cannot load the module " + path + ": " +
                                 loader.ErrorString().toStdString());
}

// Delegates to the constructor that loads the default module; if that throws, Initialize is not
// reached.
LoadedModule::LoadedModule(Oru::IApplication& application) : LoadedModule()
{
    Initialize(&application);
}

LoadedModule::~LoadedModule() = default;

void LoadedModule::Initialize(Oru::IApplication* application) const
{
    loader.Initialize(application);
}

Oru::IPlugin* LoadedModule::CreatePlugin(const wchar_t* name) const
{
    return loader.CreatePlugin(name);
}

// Same call as CreatePlugin, but the result is deleted with the pointer, which must happen before
// this object goes.
std::unique_ptr<Oru::IPlugin> LoadedModule::Create(const wchar_t* name) const
{
    return std::unique_ptr<Oru::IPlugin>(loader.CreatePlugin(name));
}

void LoadedModule::KeepLoaded()
{
    loader.KeepLoaded();
}

} // namespace TestFakes
