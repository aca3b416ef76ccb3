/*
 * Decodes values front to back from a buffer it does not own, so the buffer must outlive the
 * reader. The reads share one position, which moves forward and stops at the end.
 */
#include "FuzzInput.h"

#include <algorithm>
#include <cstring>

namespace RecentorFuzz {

FuzzInput::FuzzInput(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

bool FuzzInput::AtEnd() const
{
    return position >= size;
}

std::uint8_t FuzzInput::TakeByte()
{
    return AtEnd() ? 0 : data[position++];
}

std::uint32_t FuzzInput::TakeUInt32()
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The first byte ends up highest. If only 01 02 are left, the result is 0x01020000.
        value = (value << 8) | TakeByte();
    }
    return value;
}

std::string FuzzInput::TakeSegment()
{
    const std::size_t wanted = TakeByte();
    // A length byte of 10 with 3 bytes left gives 3. The inner minimum keeps the subtraction from
    // wrapping below zero.
    const std::size_t length = std::min(wanted, size - std::min(size, position));
    std::string segment(reinterpret_cast<const char*>(data + position), length);
    position += length;
    return segment;
}

std::wstring FuzzInput::TakeWideSegment()
{
    const std::size_t count = TakeByte();
    std::wstring segment;
    // The count is only an upper limit: 255 with 8 bytes left gives two characters.
    for (std::size_t i = 0; i < count && !AtEnd(); ++i) {
        const std::uint32_t bits = TakeUInt32();
        wchar_t character;
        static_assert(sizeof character == sizeof bits, "wchar_t is 32 bits on this platform");
        std::memcpy(&character, &bits, sizeof character);
        segment.push_back(character);
    }
    return segment;
}

} // namespace RecentorFuzz
