#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace RecentorFuzz {

// Properties of the host's URI and path types that must hold for any input:
// a file URI's path survives a round trip through URIFromPath, a path said
// to lie inside another does so after lexical normalisation, and nothing but
// Common::Exception leaves the types (anything else propagates to the caller).
class UriProperties
{
public:
    // Empty when every property held, otherwise what was violated.
    static std::string Check(const std::uint8_t* data, std::size_t size);
};

} // namespace RecentorFuzz
