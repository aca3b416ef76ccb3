#include "StateFuzzHarness.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The module stays loaded for the whole run: loading it per input would
// measure dlopen, not the plug-in.
std::unique_ptr<RecentorFuzz::StateFuzzHarness> harness;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness = std::make_unique<RecentorFuzz::StateFuzzHarness>(RECENTOR_MODULE_PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string failure = harness->Run(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "property violated: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
