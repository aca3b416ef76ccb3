/*
 * Joins, takes apart and compares paths as text, and converts between paths and file URIs.
 * Containment is decided from the text alone, so symbolic links are not followed. IsSubPathOf
 * compares prefixes when both paths are plain and otherwise splits them into Components. The
 * functions that read a URI share one decoder but answer a problem differently: PathFromURI
 * throws, IsLocalFileURI says false and LocalFileNameOf returns nothing.
 */
#include "host/Common/Path.h"

#include "host/Common/Exception.h"
#include "host/Common/Quoted.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Common/UriSyntax.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace Common {

namespace {

[[noreturn]] void Fail(const URI& uri, const wchar_t* problem)
{
    throw Exception(L"The URI " + Quoted(uri.toString()) + L" " + problem + L".");
}

// The components of a path in lexical normal form: separators collapse, "."
// vanishes, ".." removes the component before it (and stays at the root of
// an absolute path). Views into the text, kept on the stack for any usual
// depth: the excluded-location test runs at every recorded document
// (bench_history: BM_RecordRepeat).
class Components
{
public:
    // Keeps views into the given text, which must outlive the object unchanged. "/a/./b/../c"
    // becomes the components a and c.
    explicit Components(const std::wstring& text) : absolute(!text.empty() && text[0] == L'/')
    {
        const std::wstring_view view(text);
        std::size_t begin = 0;
        while (begin <= view.size()) {
            std::size_t end = view.find(L'/', begin);
            if (end == std::wstring_view::npos)
                end = view.size();
            Add(view.substr(begin, end - begin));
            begin = end + 1;
        }
    }

    bool absolute;

    std::size_t Size() const { return count; }
    // The index must be below Size(); it is not checked.
    std::wstring_view operator[](std::size_t index) const
    {
        return index < Inline ? first[index] : more[index - Inline];
    }

private:
    static constexpr std::size_t Inline = 32;

    void Add(std::wstring_view part)
    {
        if (part == L"..") {
            // A ".." with nothing left to remove is kept in a relative path: "a/../../b" becomes
            // ".." and "b", while "/../a" is just "a".
            if (count > 0 && (*this)[count - 1] != L"..")
                Pop();
            else if (!absolute)
                Push(part);
        } else if (!part.empty() && part != L".") {
            Push(part);
        }
    }

    void Push(std::wstring_view part)
    {
        // Pop only lowers the count, so the vector may still hold dropped entries. They are
        // overwritten before it grows, and its size says nothing about the depth.
        if (count < Inline)
            first[count] = part;
        else if (count - Inline < more.size())
            more[count - Inline] = part;
        else
            more.push_back(part);
        ++count;
    }

    void Pop() { --count; }

    std::array<std::wstring_view, Inline> first;
    std::vector<std::wstring_view> more;
    std::size_t count = 0;
};

// No empty, "." or ".." component (a trailing separator aside): the text is
// its own normal form, and containment is a prefix ending at a separator.
// One pass without early exit, which the compiler can vectorise: every
// recorded document's path is read here (bench_history: BM_IsSubPathOf).
bool IsPlain(std::wstring_view text)
{
    if (text.empty())
        return true;
    bool plain = text[0] != L'.';
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const wchar_t next = text[i + 1];
        // Looks only at the character after a slash, so "/a/.cache" counts as not plain although
        // it is normal. That costs time, not correctness: Components gives the answer instead.
        plain &= !(text[i] == L'/' && (next == L'/' || next == L'.'));
    }
    return plain;
}

// Both texts must be plain and not empty, since their first characters are read; IsSubPathOf sees
// to that.
bool PlainIsInside(std::wstring_view inner, std::wstring_view outer)
{
    if ((inner[0] == L'/') != (outer[0] == L'/'))
        return false;
    // Stops at one character, so that the root "/" is not trimmed to nothing.
    while (outer.size() > 1 && outer.back() == L'/')
        outer.remove_suffix(1);
    // The root ends in its own separator, so the test below would fail for "/a", whose second
    // character is no slash.
    if (outer == L"/")
        return true;
    // A shorter inner path already fails the comparison, so the character after the prefix is read
    // only if there is one.
    return inner.substr(0, outer.size()) == outer &&
           (inner.size() == outer.size() || inner[outer.size()] == L'/');
}

// Trailing slashes are passed over: in "/a/b//" the last other character is at 3 and the slash
// before it at 2, which gives "b". Text that is empty or all slashes gives an empty name.
std::wstring LastComponent(const std::wstring& text)
{
    const std::size_t last = text.find_last_not_of(L'/');
    if (last == std::wstring::npos)
        return std::wstring();
    const std::size_t slash = text.rfind(L'/', last);
    const std::size_t first = slash == std::wstring::npos ? 0 : slash + 1;
    return text.substr(first, last + 1 - first);
}

const wchar_t* Describe(UriSyntax::PathProblem problem)
{
    using Problem = UriSyntax::PathProblem;
    switch (problem) {
    case Problem::NotFile:
        return L"is not a file URI";
    case Problem::NotAbsolute:
        return L"does not name an absolute path";
    case Problem::NoPath:
        return L"has no path";
    case Problem::RemoteHost:
        return L"names a file on another host, not a local file";
    case Problem::StrayPercent:
        return L"holds a '%' that starts no valid escape";
    case Problem::EncodedNul:
        return L"holds an encoded NUL character, which no path can contain";
    case Problem::EncodedSlash:
        return L"holds an encoded '/', which no file name can contain";
    case Problem::NotUtf8:
    // None shares the text below, but PathFromURI rules it out before asking.
    case Problem::None:
        break;
    }
    return L"does not name its path in UTF-8";
}

} // namespace

Path::Path() = default;

// An empty part adds no separator. "/a" and "/a/" both join with "b" to "/a/b", but a leading
// slash in the name is kept: "/a" with "/b" gives "/a//b".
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
    // The text is not normalised first, so "/a/.." gives "..".
    return LastComponent(text);
}

bool Path::IsSubPathOf(const Path& other) const
{
    // An empty location contains nothing, so it excludes nothing.
    if (text.empty() || other.text.empty())
        return false;
    if (IsPlain(text) && IsPlain(other.text))
        return PlainIsInside(text, other.text);
    const Components inner(text);
    const Components outer(other.text);
    // Equal sizes go on to the comparison, because a path lies inside itself.
    if (inner.absolute != outer.absolute || inner.Size() < outer.Size())
        return false;
    for (std::size_t i = 0; i < outer.Size(); ++i) {
        if (inner[i] != outer[i])
            return false;
    }
    return true;
}

Path PathFromURI(const URI& uri)
{
    std::wstring path;
    const UriSyntax::PathProblem problem = UriSyntax::DecodeLocalPath(uri.toString(), path);
    if (problem != UriSyntax::PathProblem::None)
        Fail(uri, Describe(problem));
    // With an empty name the constructor takes over the decoded text as it is.
    return Path(std::move(path), std::wstring());
}

namespace {

// The decoded text is dropped; its buffer is kept for the next call.
std::wstring& Scratch()
{
    // One buffer per thread, so concurrent calls need no lock. Its content lasts only until the
    // next decoding on the same thread.
    thread_local std::wstring scratch;
    return scratch;
}

} // namespace

bool IsLocalFileURI(const URI& uri)
{
    return UriSyntax::DecodeLocalPath(uri.toString(), Scratch()) == UriSyntax::PathProblem::None;
}

std::optional<std::wstring> LocalFileNameOf(const URI& uri)
{
    std::wstring& path = Scratch();
    if (UriSyntax::DecodeLocalPath(uri.toString(), path) != UriSyntax::PathProblem::None)
        return std::nullopt;
    // Returns a copy, independent of the shared buffer. A path of slashes only gives an empty
    // name, which is not the same as nothing.
    return LastComponent(path);
}

URI URIFromPath(const Path& path)
{
    const std::wstring& text = path.AsString();
    if (text.empty() || text[0] != L'/')
        throw Exception(L"The path " + Quoted(text) +
                        L" is not an absolute path, so it has no file URI.");
    // PathFromURI refuses an encoded NUL, so a URI made from such a path could not be turned back.
    if (text.find(L'\0') != std::wstring::npos)
        throw Exception(L"The path " + Quoted(text) + L" holds a NUL character.");
    return URI(UriSyntax::FileUriOfPath(ToSString(text)), true);
}

} // namespace Common
