// A stand-in for a plug-in module file: with PLUGIN_ENTRY_POINTS it exports
// Initialize and CreatePlugin (creating nothing), without them only a marker,
// which makes it a library that is not a plug-in module. It needs the C
// library, so that it names a library it needs. With MISSING_FUNCTION its
// CreatePlugin calls a function no library defines.
#include <unistd.h>

namespace Oru {
class IApplication;
class IPlugin;
} // namespace Oru

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

TEST_MODULE_EXPORT int TestModuleMarker()
{
    return getpid() > 0 ? 1 : 0;
}

#ifdef PLUGIN_ENTRY_POINTS
TEST_MODULE_EXPORT void Initialize(Oru::IApplication*) {}

#ifdef MISSING_FUNCTION
extern "C" Oru::IPlugin* RecentorTestMissingFunction();
#endif

TEST_MODULE_EXPORT Oru::IPlugin* CreatePlugin(const wchar_t*)
{
#ifdef MISSING_FUNCTION
    return RecentorTestMissingFunction();
#else
    return nullptr;
#endif
}
#endif
