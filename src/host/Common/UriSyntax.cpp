#include "host/Common/UriSyntax.h"

#include "host/Common/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace Common {
namespace UriSyntax {

namespace {

bool IsAlpha(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One table lookup per byte: normalising runs on every URI the host builds.
enum CharClass : unsigned char
{
    Unreserved = 1,
    SubDelimiter = 2,
    GenDelimiter = 4,
    PathDelimiter = 8, // ':' and '@', literal inside a path segment
    Slash = 16,
    SchemeCharacter = 32, // letters, digits, '+', '-' and '.'
    Colon = 64,
};

constexpr std::array<unsigned char, 256> MakeClasses()
{
    std::array<unsigned char, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] = Unreserved;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = Unreserved;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = Unreserved;
    for (const char c : {'-', '.', '_', '~'})
        classes[static_cast<unsigned char>(c)] = Unreserved;
    for (const char c : {'!', '$', '&', '\'', '(', ')', '*', '+', ',', ';', '='})
        classes[static_cast<unsigned char>(c)] = SubDelimiter;
    for (const char c : {'?', '#', '[', ']'})
        classes[static_cast<unsigned char>(c)] = GenDelimiter;
    classes[':'] = GenDelimiter | PathDelimiter;
    classes['@'] = GenDelimiter | PathDelimiter;
    classes['/'] = GenDelimiter | Slash;
    for (int c = 0; c < 256; ++c) {
        if ((classes[c] & Unreserved) != 0 && c != '_' && c != '~')
            classes[c] |= SchemeCharacter;
    }
    classes['+'] |= SchemeCharacter;
    classes[':'] |= Colon;
    return classes;
}

constexpr std::array<unsigned char, 256> classes = MakeClasses();

// A table as well: every escape of every path a menu shows is read here.
constexpr std::array<signed char, 256> MakeHexValues()
{
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[c] = -1;
    for (int digit = 0; digit < 10; ++digit)
        values['0' + digit] = static_cast<signed char>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['a' + digit] = static_cast<signed char>(10 + digit);
        values['A' + digit] = static_cast<signed char>(10 + digit);
    }
    return values;
}

constexpr std::array<signed char, 256> hexValues = MakeHexValues();

unsigned char ToLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool IsUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsEscapeAt(const std::string& text, std::size_t index)
{
    return index + 2 < text.size() && HexValue(text[index + 1]) >= 0 &&
           HexValue(text[index + 2]) >= 0;
}

// In a file path only '/' separates; every other character that may stand
// literally in a path segment is decoded, so "a%20b" and "a b" agree, as do
// "%41" and "A". In other URIs only unreserved characters are equivalent to
// their escapes.
bool MayDecode(unsigned char c, Part part)
{
    const unsigned mask =
        part == Part::FilePath ? Unreserved | SubDelimiter | PathDelimiter : Unreserved;
    return (classes[c] & mask) != 0;
}

bool HasStrayPercent(const std::string& text, std::size_t begin, std::size_t end)
{
    for (std::size_t i = text.find('%', begin); i < end; i = text.find('%', i + 1)) {
        if (!IsEscapeAt(text, i))
            return true;
    }
    return false;
}

struct Context
{
    const std::string& in;
    bool mayDecode;
};

// Appends one part of the URI and says whether it was decoded. A part holding
// a stray '%' is only re-encoded: decoding around it could make a new escape
// of it ("%4%31" would turn into "%41"), and the next normalisation would then
// read the text differently. Each part is judged alone, so a bad query does
// not stop the path from being normalised.
bool AppendPart(std::string& out, const Context& context, std::size_t begin, std::size_t end,
                Part part, bool lowerCase)
{
    const std::string& in = context.in;
    const bool decode = context.mayDecode && !HasStrayPercent(in, begin, end);
    for (std::size_t i = begin; i < end; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        // Parts end at a delimiter, never a hex digit, so an escape always
        // lies wholly inside one part.
        if (c == '%' && IsEscapeAt(in, i)) {
            const auto value =
                static_cast<unsigned char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
            i += 2;
            if (decode && MayDecode(value, part))
                out += char(lowerCase ? ToLower(value) : value);
            else
                AppendEscaped(out, value);
        } else if (c == '%' || IsLiteral(c, part)) {
            // A stray '%' only reaches here when decoding is off.
            out += char(lowerCase ? ToLower(c) : c);
        } else {
            AppendEscaped(out, c);
        }
    }
    return decode;
}

bool IsDotSegment(const std::string& path, std::size_t begin, std::size_t end)
{
    const std::size_t length = end - begin;
    return (length == 1 && path[begin] == '.') ||
           (length == 2 && path[begin] == '.' && path[begin + 1] == '.');
}

bool NeedsSegmentWork(const std::string& path)
{
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        const bool leading = begin == 0;
        const bool trailing = end == path.size();
        if ((end == begin && !leading && !trailing) || IsDotSegment(path, begin, end))
            return true;
        begin = end + 1;
    }
    return false;
}

// Repeated separators name the same directory on POSIX, and ".." is
// resolved lexically as URIs do; ".." at the root stays at the root.
std::string NormaliseSegments(const std::string& path)
{
    if (!NeedsSegmentWork(path))
        return path;
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    bool endsAsDirectory = false;
    std::size_t begin = absolute ? 1 : 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        const std::size_t length = end - begin;
        endsAsDirectory = true;
        if (length == 0 || (length == 1 && path[begin] == '.')) {
        } else if (length == 2 && path[begin] == '.' && path[begin + 1] == '.') {
            if (!kept.empty() && !IsDotSegment(path, kept.back().first, kept.back().second))
                kept.pop_back();
            else if (!absolute)
                kept.emplace_back(begin, end);
        } else {
            kept.emplace_back(begin, end);
            endsAsDirectory = end != path.size();
        }
        begin = end + 1;
    }
    std::string out;
    out.reserve(path.size());
    if (absolute)
        out += '/';
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (k > 0)
            out += '/';
        out.append(path, kept[k].first, kept[k].second - kept[k].first);
    }
    if (endsAsDirectory && !kept.empty())
        out += '/';
    return out;
}

bool IsAlreadyNormal(const std::string& text, std::size_t schemeLength)
{
    const char* data = text.data();
    for (std::size_t i = 0; i < schemeLength; ++i) {
        if (data[i] >= 'A' && data[i] <= 'Z')
            return false;
    }
    const std::size_t size = text.size();
    for (std::size_t i = schemeLength; i < size; ++i) {
        // '%' is outside the literal classes, so escapes take the long way.
        if ((classes[static_cast<unsigned char>(data[i])] &
             (Unreserved | SubDelimiter | GenDelimiter)) == 0)
            return false;
    }
    return true;
}

void AppendScheme(std::string& out, const std::string& in, std::size_t schemeLength)
{
    for (std::size_t i = 0; i < schemeLength; ++i)
        out += char(ToLower(static_cast<unsigned char>(in[i])));
    out += ':';
}

// A local file URI already in normal form, the usual case when a saved list
// is restored: what NormaliseFile would give back unchanged, found in one
// pass without building anything.
bool IsNormalLocalFile(const std::string& text)
{
    if (text.compare(0, 8, "file:///") != 0)
        return false;
    const std::size_t size = text.size();
    for (std::size_t i = 7; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= size || !IsUpperHex(text[i + 1]) || !IsUpperHex(text[i + 2]))
                return false;
            const auto value =
                static_cast<unsigned char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            if (MayDecode(value, Part::FilePath))
                return false;
            i += 2;
        } else if (c == '/') {
            // What NormaliseSegments would drop: "//", "/." and "/..".
            const std::size_t next = i + 1;
            const auto at = [&](std::size_t k) { return k < size ? text[k] : '/'; };
            if (next < size && (at(next) == '/' || (at(next) == '.' && at(next + 1) == '/') ||
                                (at(next) == '.' && at(next + 1) == '.' && at(next + 2) == '/')))
                return false;
        } else if (!IsLiteral(c, Part::FilePath)) {
            return false;
        }
    }
    return true;
}

std::string NormaliseFile(const Context& context)
{
    const std::string& in = context.in;
    std::string out = "file:";
    std::size_t position = 5;
    std::string authority;
    if (in.compare(position, 2, "//") == 0) {
        std::size_t end = in.find_first_of("/?#", position + 2);
        if (end == std::string::npos)
            end = in.size();
        AppendPart(authority, context, position + 2, end, Part::Generic, true);
        if (authority == "localhost")
            authority.clear();
        position = end;
    }
    std::size_t pathEnd = in.find_first_of("?#", position);
    if (pathEnd == std::string::npos)
        pathEnd = in.size();
    std::string path;
    // Removing a ".." segment could remove a stray '%' with it, and the
    // next normalisation would then decode what this one kept encoded.
    if (AppendPart(path, context, position, pathEnd, Part::FilePath, false))
        path = NormaliseSegments(path);
    // A rootless path ("file:a") stays rootless so PathFromURI can refuse it
    // instead of guessing a directory.
    if (path.empty() || path[0] == '/') {
        out += "//";
        out += authority;
    }
    out += path;
    AppendPart(out, context, pathEnd, in.size(), Part::Generic, false);
    return out;
}

// The value of the escape at text[index], or why it cannot stand in a path.
PathProblem EscapedByte(const char* text, std::size_t index, std::size_t end, unsigned char& byte)
{
    const int high = index + 2 < end ? HexValue(text[index + 1]) : -1;
    const int low = index + 2 < end ? HexValue(text[index + 2]) : -1;
    if (high < 0 || low < 0)
        return PathProblem::StrayPercent;
    byte = static_cast<unsigned char>(high * 16 + low);
    if (byte == 0)
        return PathProblem::EncodedNul;
    return byte == '/' ? PathProblem::EncodedSlash : PathProblem::None;
}

// The rare path beyond ASCII: its bytes are gathered, escapes decoded, and
// then read as UTF-8 as a whole, strictly.
PathProblem DecodeUtf8Path(const std::string& text, std::size_t begin, std::size_t end,
                           std::wstring& path)
{
    std::string bytes;
    bytes.reserve(end - begin);
    std::size_t i = begin;
    while (i < end) {
        const std::size_t escape = std::min(text.find('%', i), end);
        bytes.append(text, i, escape - i);
        if (escape == end)
            break;
        unsigned char byte = 0;
        const PathProblem problem = EscapedByte(text.data(), escape, end, byte);
        if (problem != PathProblem::None)
            return problem;
        bytes += char(byte);
        i = escape + 3;
    }
    path.clear();
    return Utf8::Decode(bytes.data(), bytes.size(), path, true) ? PathProblem::None
                                                                : PathProblem::NotUtf8;
}

// ASCII runs between escapes go straight into the result, sized once to the
// text's length (never shorter than the path) and cut to fit at the end: one
// allocation, no second copy. The first byte beyond ASCII sends the whole
// path through the UTF-8 decoder.
PathProblem DecodePath(const std::string& uri, std::size_t begin, std::size_t end,
                       std::wstring& path)
{
    const char* text = uri.data();
    path.resize(end - begin);
    wchar_t* const first = &path[0];
    wchar_t* out = first;
    std::size_t i = begin;
    for (;;) {
        const auto* escape = static_cast<const char*>(std::memchr(text + i, '%', end - i));
        const std::size_t runEnd = escape ? std::size_t(escape - text) : end;
        if (!Utf8::WidenAscii(text + i, runEnd - i, out))
            return DecodeUtf8Path(uri, begin, end, path);
        out += runEnd - i;
        if (runEnd == end)
            break;
        unsigned char byte = 0;
        const PathProblem problem = EscapedByte(text, runEnd, end, byte);
        if (problem != PathProblem::None) {
            path.clear();
            return problem;
        }
        if (byte >= 0x80)
            return DecodeUtf8Path(uri, begin, end, path);
        *out++ = wchar_t(byte);
        i = runEnd + 3;
    }
    path.resize(std::size_t(out - first));
    return PathProblem::None;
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

PathProblem DecodeLocalPath(const std::string& uri, std::wstring& path)
{
    // The scheme is stored in lower case.
    if (uri.compare(0, 5, "file:") != 0)
        return PathProblem::NotFile;
    const std::size_t size = uri.size();
    if (size < 7 || uri[5] != '/' || uri[6] != '/')
        return PathProblem::NotAbsolute;
    if (size == 7 || uri[7] == '?' || uri[7] == '#')
        return PathProblem::NoPath;
    if (uri[7] != '/')
        return PathProblem::RemoteHost;
    const std::size_t pathBegin = 7;
    return DecodePath(uri, pathBegin, PathEnd(uri, pathBegin), path);
}

std::string FileUriOfPath(const std::string& path)
{
    std::string uri = "file://";
    uri.reserve(uri.size() + path.size() + path.size() / 4);
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsLiteral(byte, Part::FilePath))
            uri += c;
        else
            AppendEscaped(uri, byte);
    }
    return uri;
}

int HexValue(unsigned char c)
{
    return hexValues[c];
}

bool IsLiteral(unsigned char c, Part part)
{
    const unsigned mask = part == Part::FilePath ? Unreserved | SubDelimiter | PathDelimiter | Slash
                                                 : Unreserved | SubDelimiter | GenDelimiter;
    return (classes[c] & mask) != 0;
}

void AppendEscaped(std::string& out, unsigned char c)
{
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

std::size_t SchemeLength(const std::string& text)
{
    const char* data = text.data();
    const std::size_t size = text.size();
    if (size == 0 || !IsAlpha(static_cast<unsigned char>(data[0])))
        return 0;
    for (std::size_t i = 1; i < size; ++i) {
        const unsigned char kind = classes[static_cast<unsigned char>(data[i])];
        if ((kind & SchemeCharacter) == 0)
            return (kind & Colon) != 0 ? i : 0;
    }
    return 0;
}

std::string Normalise(std::string text)
{
    const std::size_t schemeLength = SchemeLength(text);
    const bool isFile = schemeLength == 4 && ToLower(text[0]) == 'f' && ToLower(text[1]) == 'i' &&
                        ToLower(text[2]) == 'l' && ToLower(text[3]) == 'e';
    if (isFile ? IsNormalLocalFile(text) : IsAlreadyNormal(text, schemeLength))
        return text;
    // Without a scheme nothing is decoded: "%41:b" decoded would grow the
    // scheme "A", and normalising again would then change the text.
    const Context context{text, schemeLength > 0};
    if (isFile)
        return NormaliseFile(context);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t rest = 0;
    if (schemeLength > 0) {
        AppendScheme(out, text, schemeLength);
        rest = schemeLength + 1;
    }
    AppendPart(out, context, rest, text.size(), Part::Generic, false);
    return out;
}

} // namespace UriSyntax
} // namespace Common
