#pragma once

#include <memory>
#include <string>

namespace Oru {
class IApplication;
class IPlugin;
} // namespace Oru

namespace TestSupport {

// Loads the built module the way a host does: by file, with its two entry
// points found by their plain names. The module is unloaded with this
// object, so every plug-in it made must be gone by then.
class ModuleLoader
{
public:
    using InitializeFunction = void (*)(Oru::IApplication*);
    using CreatePluginFunction = Oru::IPlugin* (*)(const wchar_t*);

    // The module this build produced.
    static const char* const modulePath;

    explicit ModuleLoader(const std::string& path = modulePath);
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    void Initialize(Oru::IApplication* application) const;
    // Raw, as the host receives it: the caller owns the result.
    Oru::IPlugin* CreatePlugin(const wchar_t* name) const;
    std::unique_ptr<Oru::IPlugin> Create(const wchar_t* name) const;

    void* Handle() const { return handle; }

private:
    void* handle = nullptr;
    InitializeFunction initialize = nullptr;
    CreatePluginFunction createPlugin = nullptr;
};

} // namespace TestSupport
