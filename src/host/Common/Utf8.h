#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Internal to the core library: the one UTF-8 codec that the conversions,
// URIs and paths share, so they agree on what is valid.
namespace Common {
namespace Utf8 {

constexpr char32_t Replacement = 0xFFFD;

// Decodes the sequence at bytes[index] and moves index past it. An invalid
// sequence yields U+FFFD, clears `valid` and consumes only its maximal
// well-formed prefix, so one bad byte never swallows the following text.
char32_t Next(const unsigned char* bytes, std::size_t size, std::size_t& index, bool& valid);

// Appends a Unicode scalar value; anything else (surrogates, values beyond
// U+10FFFF) is appended as U+FFFD.
void Append(std::string& out, char32_t codePoint);

// Copies ASCII bytes into wide text, or ASCII wide text into bytes; false
// when one lies beyond ASCII (what was written then is of no use). Written in
// blocks so that GCC vectorises them at -O2: every URI a state save writes,
// restores or a menu shows passes here (bench_history: BM_ToWString). Inline,
// so that a path decoded run by run calls nothing per run.
constexpr std::size_t AsciiBlock = 8;

inline bool WidenAscii(const char* bytes, std::size_t size, wchar_t* out)
{
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + AsciiBlock <= size; i += AsciiBlock) {
        unsigned char block[AsciiBlock];
        std::memcpy(block, bytes + i, AsciiBlock);
        std::uint64_t word;
        std::memcpy(&word, block, AsciiBlock);
        seen |= word;
        for (std::size_t j = 0; j < AsciiBlock; ++j)
            out[i + j] = wchar_t(block[j]);
    }
    for (; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        seen |= byte;
        out[i] = wchar_t(byte);
    }
    return (seen & 0x8080808080808080u) == 0;
}

inline bool NarrowAscii(const wchar_t* wide, std::size_t size, char* out)
{
    // Through uint32 so that a negative wchar_t is simply out of range.
    std::uint32_t seen = 0;
    std::size_t i = 0;
    for (; i + AsciiBlock <= size; i += AsciiBlock) {
        std::uint32_t block[AsciiBlock];
        std::memcpy(block, wide + i, sizeof block);
        for (std::size_t j = 0; j < AsciiBlock; ++j) {
            seen |= block[j];
            out[i + j] = char(block[j]);
        }
    }
    for (; i < size; ++i) {
        const auto value = static_cast<std::uint32_t>(static_cast<char32_t>(wide[i]));
        seen |= value;
        out[i] = char(value);
    }
    return seen < 0x80;
}

// Encodes wide text; surrogate pairs are joined, lone surrogates and values
// beyond U+10FFFF become U+FFFD.
std::string Encode(const wchar_t* wide, std::size_t size);

// Decodes all of `bytes`; returns false (leaving `out` partly filled) at the
// first invalid sequence when `strict`, else substitutes U+FFFD.
bool Decode(const char* bytes, std::size_t size, std::wstring& out, bool strict);

} // namespace Utf8
} // namespace Common
