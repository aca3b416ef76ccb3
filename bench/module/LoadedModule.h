#pragma once

#include <string>

// A plug-in file opened with dlopen for as long as the object lives.
class LoadedModule
{
public:
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    void* Symbol(const char* name) const;
    // True when the file is mapped although nothing holds it open: a later
    // dlopen would only count a reference, not load anything.
    static bool StaysLoaded(const std::string& path);

private:
    void* handle;
};
