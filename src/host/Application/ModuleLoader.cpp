#include "host/Application/ModuleLoader.h"

#include <QFileInfo>

namespace HostServices {

ModuleLoader::ModuleLoader() = default;

ModuleLoader::~ModuleLoader()
{
    if (!keepLoaded)
        Unload();
}

ModuleLoader::Result ModuleLoader::Load(const QString& path)
{
    Unload();
    library.setFileName(QFileInfo(path).absoluteFilePath());
    // Unresolved symbols fail here, not in the middle of a menu click; the
    // module's symbols stay local (RTLD_LOCAL), apart from other plug-ins.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load())
        return Result::NotLoadable;
    initialize = reinterpret_cast<InitializeFunction>(library.resolve("Initialize"));
    createPlugin = reinterpret_cast<CreatePluginFunction>(library.resolve("CreatePlugin"));
    if (initialize == nullptr || createPlugin == nullptr) {
        Unload();
        return Result::NoEntryPoints;
    }
    return Result::Loaded;
}

QString ModuleLoader::ErrorString() const
{
    return library.errorString();
}

bool ModuleLoader::IsLoaded() const
{
    return createPlugin != nullptr;
}

void ModuleLoader::Initialize(Oru::IApplication* application) const
{
    initialize(application);
}

Oru::IPlugin* ModuleLoader::CreatePlugin(const wchar_t* name) const
{
    return createPlugin(name);
}

void ModuleLoader::Unload()
{
    initialize = nullptr;
    createPlugin = nullptr;
    if (library.isLoaded())
        library.unload();
}

void ModuleLoader::KeepLoaded()
{
    keepLoaded = true;
}

} // namespace HostServices
