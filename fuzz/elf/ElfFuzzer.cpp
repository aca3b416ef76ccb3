/*
 * Runs the ELF property check on each input and aborts on a violation, which the fuzzer records as
 * a crash.
 */
#include "ElfProperties.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string failure = RecentorFuzz::ElfProperties::Check(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "property violated: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
