#include "host/Common/Path.h"

#include "host/Common/Exception.h"
#include "host/Common/Quoted.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Common/UriSyntax.h"
#include "host/Common/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Common {

namespace {

[[noreturn]] void Fail(const URI& uri, const wchar_t* problem)
{
    throw Exception(L"The URI " + Quoted(uri.toString()) + L" " + problem + L".");
}

struct Components
{
    bool absolute = false;
    std::vector<std::wstring_view> parts;
};

// Lexical normal form: separators collapse, "." vanishes, ".." removes the
// component before it (and stays at the root of an absolute path).
Components Split(const std::wstring& text)
{
    Components result;
    result.absolute = !text.empty() && text[0] == L'/';
    const std::wstring_view view(text);
    std::size_t begin = 0;
    while (begin <= view.size()) {
        std::size_t end = view.find(L'/', begin);
        if (end == std::wstring_view::npos)
            end = view.size();
        const std::wstring_view part = view.substr(begin, end - begin);
        if (part == L"..") {
            if (!result.parts.empty() && result.parts.back() != L"..")
                result.parts.pop_back();
            else if (!result.absolute)
                result.parts.push_back(part);
        } else if (!part.empty() && part != L".") {
            result.parts.push_back(part);
        }
        begin = end + 1;
    }
    return result;
}

// Why the escape at text[index] cannot stand in a path; reached only for a
// bad escape, so kept apart from the decoding that every refresh runs.
[[noreturn]] void FailEscape(const URI& uri, int value)
{
    if (value < 0)
        Fail(uri, L"holds a '%' that starts no valid escape");
    if (value == 0)
        Fail(uri, L"holds an encoded NUL character, which no path can contain");
    // An encoded '/' would be a separator inside one file name; taken as
    // a separator it would dodge the URI's own ".." handling.
    Fail(uri, L"holds an encoded '/', which no file name can contain");
}

// The value of the escape at text[index], refusing what no path can hold.
// `text` is the URI's own text, passed in so that a menu refresh, which
// decodes several escapes per path, does not fetch it anew for each.
unsigned char EscapedByte(const URI& uri, const char* text, std::size_t index, std::size_t end)
{
    const int high = index + 2 < end ? UriSyntax::HexValue(text[index + 1]) : -1;
    const int low = index + 2 < end ? UriSyntax::HexValue(text[index + 2]) : -1;
    const int value = high < 0 || low < 0 ? -1 : high * 16 + low;
    if (value <= 0 || value == '/')
        FailEscape(uri, value);
    return static_cast<unsigned char>(value);
}

// The rare path beyond ASCII: its bytes are gathered, escapes decoded, and
// then read as UTF-8 as a whole.
std::wstring DecodeUtf8Path(const URI& uri, std::size_t begin, std::size_t end)
{
    const std::string& text = uri.toString();
    std::string bytes;
    bytes.reserve(end - begin);
    std::size_t i = begin;
    while (i < end) {
        const std::size_t escape = std::min(text.find('%', i), end);
        bytes.append(text, i, escape - i);
        if (escape == end)
            break;
        bytes += char(EscapedByte(uri, text.data(), escape, end));
        i = escape + 3;
    }
    std::wstring wide;
    // A replacement character would name a different file, so refuse instead.
    if (!Utf8::Decode(bytes.data(), bytes.size(), wide, true))
        Fail(uri, L"does not name its path in UTF-8");
    return wide;
}

// Widens a run of bytes into `out`; false when one lies beyond ASCII. The
// test is gathered over the run instead of made per byte, so the loop has
// no branch but its own. Eight bytes are tested as one word and widened as
// a block of fixed length, which the compiler turns into vector code even
// at -O2; the remainder goes byte by byte.
bool WidenAscii(const char* bytes, std::size_t size, wchar_t* out)
{
    constexpr std::size_t Block = sizeof(std::uint64_t);
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + Block <= size; i += Block) {
        // Copied out first: `out` might alias the bytes as far as the
        // compiler knows, and a vector loop would need a runtime check.
        unsigned char block[Block];
        std::memcpy(block, bytes + i, Block);
        std::uint64_t word;
        std::memcpy(&word, block, Block);
        seen |= word;
        for (std::size_t j = 0; j < Block; ++j)
            out[i + j] = wchar_t(block[j]);
    }
    for (; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        seen |= byte;
        out[i] = wchar_t(byte);
    }
    return (seen & 0x8080808080808080u) == 0;
}

// Most paths decode to ASCII, which goes straight into the wide text, run by
// run between the escapes; the first byte beyond ASCII sends the whole path
// through the UTF-8 decoder. A menu refresh decodes the path of every entry,
// so the escapes are found with memchr rather than by testing each byte.
std::wstring DecodePath(const URI& uri, std::size_t begin, std::size_t end)
{
    const char* text = uri.toString().data();
    // Decoded first into a buffer sized for the longest result (no escape),
    // on the stack for any usual path, so the runs are written through a
    // pointer and the wide text is then built once at its exact size, with
    // no filling first and cutting back after.
    constexpr std::size_t StackBufferSize = 512;
    wchar_t stackBuffer[StackBufferSize];
    std::unique_ptr<wchar_t[]> heapBuffer;
    wchar_t* buffer = stackBuffer;
    if (end - begin > StackBufferSize) {
        heapBuffer.reset(new wchar_t[end - begin]);
        buffer = heapBuffer.get();
    }
    wchar_t* out = buffer;
    std::size_t i = begin;
    for (;;) {
        const auto* escape = static_cast<const char*>(std::memchr(text + i, '%', end - i));
        const std::size_t runEnd = escape ? std::size_t(escape - text) : end;
        if (!WidenAscii(text + i, runEnd - i, out))
            return DecodeUtf8Path(uri, begin, end);
        out += runEnd - i;
        if (runEnd == end)
            break;
        const unsigned char byte = EscapedByte(uri, text, runEnd, end);
        if (byte >= 0x80)
            return DecodeUtf8Path(uri, begin, end);
        *out++ = wchar_t(byte);
        i = runEnd + 3;
    }
    return std::wstring(buffer, out);
}

// Where the path of a file URI ends: at its query or fragment.
std::size_t PathEnd(const std::string& text, std::size_t begin)
{
    const std::string_view view(text);
    const std::size_t beforeQuery = std::min(view.find('?', begin), view.size());
    const std::size_t fragment = view.substr(0, beforeQuery).find('#', begin);
    return fragment == std::string_view::npos ? beforeQuery : fragment;
}

} // namespace

Path::Path() = default;

Path::Path(std::wstring directory, std::wstring name)
{
    if (name.empty()) {
        text = std::move(directory);
    } else if (directory.empty()) {
        text = std::move(name);
    } else {
        text = std::move(directory);
        if (text.back() != L'/')
            text += L'/';
        text += name;
    }
}

Path::Path(const Path& other) = default;
Path::Path(Path&& other) noexcept = default;
Path& Path::operator=(const Path& other) = default;
Path& Path::operator=(Path&& other) noexcept = default;
Path::~Path() = default;

const std::wstring& Path::AsString() const
{
    return text;
}

bool Path::IsEmpty() const
{
    return text.empty();
}

std::wstring Path::GetFileName() const
{
    const std::size_t last = text.find_last_not_of(L'/');
    if (last == std::wstring::npos)
        return std::wstring();
    const std::size_t slash = text.rfind(L'/', last);
    const std::size_t first = slash == std::wstring::npos ? 0 : slash + 1;
    return text.substr(first, last + 1 - first);
}

bool Path::IsSubPathOf(const Path& other) const
{
    // An empty location contains nothing, so it excludes nothing.
    if (text.empty() || other.text.empty())
        return false;
    const Components inner = Split(text);
    const Components outer = Split(other.text);
    if (inner.absolute != outer.absolute || inner.parts.size() < outer.parts.size())
        return false;
    for (std::size_t i = 0; i < outer.parts.size(); ++i) {
        if (inner.parts[i] != outer.parts[i])
            return false;
    }
    return true;
}

Path PathFromURI(const URI& uri)
{
    if (!uri.IsFile())
        Fail(uri, L"is not a file URI");
    const std::string& text = uri.toString();
    const std::size_t size = text.size();
    if (size < 7 || text[5] != '/' || text[6] != '/')
        Fail(uri, L"does not name an absolute path");
    if (size == 7 || text[7] == '?' || text[7] == '#')
        Fail(uri, L"has no path");
    if (text[7] != '/')
        Fail(uri, L"names a file on another host, not a local file");
    const std::size_t pathBegin = 7;
    return Path(DecodePath(uri, pathBegin, PathEnd(text, pathBegin)), std::wstring());
}

URI URIFromPath(const Path& path)
{
    const std::wstring& text = path.AsString();
    if (text.empty() || text[0] != L'/')
        throw Exception(L"The path " + Quoted(text) +
                        L" is not an absolute path, so it has no file URI.");
    if (text.find(L'\0') != std::wstring::npos)
        throw Exception(L"The path " + Quoted(text) + L" holds a NUL character.");
    const std::string bytes = ToSString(text);
    std::string uri = "file://";
    uri.reserve(uri.size() + bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (UriSyntax::IsLiteral(byte, UriSyntax::Part::FilePath))
            uri += c;
        else
            UriSyntax::AppendEscaped(uri, byte);
    }
    return URI(uri, true);
}

} // namespace Common
