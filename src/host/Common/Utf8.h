#pragma once

#include <cstddef>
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
// restores or a menu shows passes here (bench_history: BM_ToWString).
bool WidenAscii(const char* bytes, std::size_t size, wchar_t* out);
bool NarrowAscii(const wchar_t* wide, std::size_t size, char* out);

// Encodes wide text; surrogate pairs are joined, lone surrogates and values
// beyond U+10FFFF become U+FFFD.
std::string Encode(const wchar_t* wide, std::size_t size);

// Decodes all of `bytes`; returns false (leaving `out` partly filled) at the
// first invalid sequence when `strict`, else substitutes U+FFFD.
bool Decode(const char* bytes, std::size_t size, std::wstring& out, bool strict);

} // namespace Utf8
} // namespace Common
