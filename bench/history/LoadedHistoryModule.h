#pragma once

#include <memory>

namespace Oru {
class IApplication;
class IPlugin;
} // namespace Oru

// The built module opened as a host opens it, initialised with `application`.
class LoadedHistoryModule
{
public:
    explicit LoadedHistoryModule(Oru::IApplication& application);
    ~LoadedHistoryModule();
    LoadedHistoryModule(const LoadedHistoryModule&) = delete;
    LoadedHistoryModule& operator=(const LoadedHistoryModule&) = delete;

    std::unique_ptr<Oru::IPlugin> CreateHistoryPlugin() const;

private:
    void* handle;
    Oru::IPlugin* (*createPlugin)(const wchar_t*);
};
