#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace RecentorFuzz {

// Reads structured values from a fuzzer's bytes. Running out of bytes is
// not an error: every read then yields zero or an empty value, so any input
// decodes to some case and mutations stay meaningful.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size);

    bool AtEnd() const;
    std::uint8_t TakeByte();
    std::uint32_t TakeUInt32();
    // A run of bytes whose length is the next byte.
    std::string TakeSegment();
    // Characters of four bytes each, any value wchar_t can hold (negative,
    // surrogates, beyond U+10FFFF); their count is the next byte.
    std::wstring TakeWideSegment();

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

} // namespace RecentorFuzz
