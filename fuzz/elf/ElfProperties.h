#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace RecentorFuzz {

// Properties of the module loader's reading of a library file that must hold
// for any bytes: it stays inside them (the sanitizers watch), reads the same
// twice, and every library name it returns is a whole string of the file.
class ElfProperties
{
public:
    // Empty when every property held, otherwise what was violated.
    static std::string Check(const std::uint8_t* data, std::size_t size);
};

} // namespace RecentorFuzz
