/*
 * Turns one fuzzer input into a URI text and three path texts, and holds the host's URI and path
 * types to properties that must be true of them. Check cuts up the input and runs a Checker, the
 * URI checks first and the path checks after them. Expected results come from NormalisedComponents
 * and PathBytes, which work on plain text without calling the host types. The first violation
 * found stays in the Checker's failure text and becomes the result. A Common::Exception that
 * escapes a check ends the run but keeps what was recorded before it.
 */
#include "UriProperties.h"

#include "../common/FuzzInput.h"
#include "host/Common/Exception.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace RecentorFuzz {

namespace {

using Components = std::vector<std::wstring>;

// Keeps a report readable as plain ASCII whatever bytes the input held. The backslash is escaped
// too, so an escape in the report cannot be mistaken for text of the input: a line feed gives
// \x0a, a literal backslash \x5c.
std::string Printable(const std::string& text)
{
    std::string out;
    // Read as unsigned because a negative char would be widened with its sign and print as
    // ffffff80 instead of 80.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

std::string Printable(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        if (c >= 0x20 && c < 0x7f && c != L'\\') {
            out.push_back(static_cast<char>(c));
        } else {
            // Three characters of prefix, up to eight hex digits for a 32-bit value, the closing
            // brace and the terminator come to 13, so nothing is cut off.
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

bool IsAbsolute(const std::wstring& path)
{
    return !path.empty() && path.front() == L'/';
}

// The plain POSIX reading of an absolute path: "." stays, ".." climbs (never
// above the root), repeated separators collapse. Independent of the host's
// own normalisation on purpose, so that the two can be held against each
// other.
Components NormalisedComponents(const std::wstring& path)
{
    Components components;
    std::size_t start = 0;
    // Start may equal the size, where substr still yields an empty part; the step past the end
    // then stops the loop. "/a/./b/../c" is cut into "", "a", ".", "b", "..", "c" and comes to a,
    // c.
    while (start <= path.size()) {
        std::size_t end = path.find(L'/', start);
        if (end == std::wstring::npos) {
            end = path.size();
        }
        const std::wstring part = path.substr(start, end - start);
        if (part == L"..") {
            if (!components.empty()) {
                components.pop_back();
            }
        } else if (!part.empty() && part != L".") {
            components.push_back(part);
        }
        start = end + 1;
    }
    return components;
}

// Compares whole components, not characters, so "/ab" is not inside "/a", while "/a/x/../b" is. A
// path lies inside itself, and the root, having no components, holds every path.
bool LiesInside(const std::wstring& child, const std::wstring& parent)
{
    const Components childParts = NormalisedComponents(child);
    const Components parentParts = NormalisedComponents(parent);
    // Also keeps the index into childParts below in range.
    if (parentParts.size() > childParts.size()) {
        return false;
    }
    for (std::size_t i = 0; i < parentParts.size(); ++i) {
        if (childParts[i] != parentParts[i]) {
            return false;
        }
    }
    return true;
}

// True for a name that, joined to a directory, can only name something directly in it: no
// separator of either kind, no null character, and neither of the two dot names.
bool IsPlainName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..") {
        return false;
    }
    // The length is given because the null character is one of the three searched for; without it
    // the literal would end there and null would not be looked for.
    return name.find_first_of(std::wstring(L"/\\\0", 3)) == std::wstring::npos;
}

class Checker
{
public:
    // Empty as long as no check has failed, so a message passed to Fail must never be empty.
    std::string failure;

    void CheckUriText(const std::string& text, bool normalise)
    {
        Common::URI uri;
        try {
            uri = Common::URI(text, normalise);
            (void)uri.GetScheme();
            (void)uri.IsEmpty();
        } catch (const Common::Exception&) {
            // The null pointer says that the narrow text was refused, so the wide one must be
            // refused as well.
            CheckWideAgrees(text, normalise, nullptr);
            return;
        }
        CheckWideAgrees(text, normalise, &uri);
        // A URI built without normalising may rightly change when it is normalised, so only a
        // normalised one is put to this test.
        if (normalise) {
            CheckNormalisedTwice(uri);
        }
        CheckDecodedPath(uri);
        if (uri.IsFile()) {
            CheckFileRoundTrip(uri);
            CheckSchemeCaseIgnored(uri);
        }
    }

    void CheckPaths(const std::wstring& directory, const std::wstring& name,
                    const std::wstring& otherText)
    {
        const Common::Path parent(directory, L"");
        const Common::Path child(directory, name);
        const Common::Path other(otherText, L"");
        (void)child.GetFileName();
        (void)child.IsEmpty();

        // Every path is tested against every other in both roles and against itself, nine pairs in
        // all.
        const Common::Path* paths[] = {&parent, &child, &other};
        for (const Common::Path* a : paths) {
            for (const Common::Path* b : paths) {
                CheckInsideMeansInside(*a, *b);
            }
        }
        if (IsAbsolute(parent.AsString()) && !parent.IsSubPathOf(parent)) {
            Fail("a path does not lie inside itself: " + Printable(parent.AsString()));
        }
        // Tests the directory as given, before Path has worked on it. The plain name matters:
        // joining ".." to "/a" would rightly lead outside.
        if (IsAbsolute(directory) && IsPlainName(name) && !child.IsSubPathOf(parent)) {
            Fail("a name joined to a directory is not inside it: " + Printable(child.AsString()) +
                 " in " + Printable(parent.AsString()));
        }
        if (IsAbsolute(parent.AsString())) {
            CheckPathFixedPoint(parent);
        }
    }

private:
    void Fail(const std::string& what)
    {
        if (failure.empty()) {
            failure = what;
        }
    }

    // Valid UTF-8 has one wide form, and a URI built from either form must
    // be the same URI; invalid bytes are replaced on the way to wide text,
    // so only valid input is compared.
    void CheckWideAgrees(const std::string& text, bool normalise, const Common::URI* narrow)
    {
        const std::wstring wide = Common::ToWString(text);
        if (Common::ToSString(wide) != text) {
            return;
        }
        try {
            const Common::URI fromWide(wide, normalise);
            if (narrow == nullptr) {
                Fail("URI accepts the wide form of text it rejects narrow: " + Printable(text));
            } else if (fromWide != *narrow) {
                Fail("URI differs between narrow and wide construction: " + Printable(text));
            }
        } catch (const Common::Exception&) {
            if (narrow != nullptr) {
                Fail("URI rejects the wide form of text it accepts narrow: " + Printable(text));
            }
        }
    }

    // A normal text is passed through as it stands; the same text with its
    // scheme in capitals must be worked out in full and come to the same.
    void CheckSchemeCaseIgnored(const Common::URI& uri)
    {
        const std::string text = uri.toString();
        try {
            if (Common::URI("FILE" + text.substr(4), true) != Common::URI(text, true)) {
                Fail("the scheme's case changes a file URI's normal form: " + Printable(text));
            }
        } catch (const Common::Exception&) {
            Fail("a file URI is refused with its scheme in capitals: " + Printable(text));
        }
    }

    void CheckNormalisedTwice(const Common::URI& uri)
    {
        try {
            if (Common::URI(uri.toString(), true) != uri) {
                Fail("normalising a normalised URI changes it: " + Printable(uri.toString()));
            }
        } catch (const Common::Exception&) {
            Fail("a normalised URI is not accepted again: " + Printable(uri.toString()));
        }
    }

    // The path of a local file URI is its path's bytes, escapes decoded, read
    // as UTF-8, whichever way the decoder took; LocalFileNameOf agrees on
    // which URIs have one and on its file name.
    void CheckDecodedPath(const Common::URI& uri)
    {
        // Stays empty when PathFromURI refuses the URI. That is no violation in itself;
        // LocalFileNameOf only has to come to the same verdict.
        std::optional<Common::Path> path;
        try {
            path = Common::PathFromURI(uri);
        } catch (const Common::Exception&) {
        }
        const std::optional<std::wstring> name = Common::LocalFileNameOf(uri);
        if (name.has_value() != path.has_value()) {
            Fail("LocalFileNameOf and PathFromURI disagree on a path: " +
                 Printable(uri.toString()));
            return;
        }
        if (!path) {
            return;
        }
        // Both optionals hold a value from here on, as the two returns above have dealt with the
        // other cases.
        if (*name != path->GetFileName()) {
            Fail("LocalFileNameOf differs from the path's file name: " + Printable(uri.toString()));
        }
        if (Common::ToSString(path->AsString()) != PathBytes(uri.toString())) {
            Fail("the decoded path is not the URI's path bytes: " + Printable(uri.toString()) +
                 " gives " + Printable(path->AsString()));
        }
    }

    // What follows "file://" up to a query or fragment, every escape decoded.
    static std::string PathBytes(const std::string& text)
    {
        const std::size_t end = std::min(text.find_first_of("?#", 7), text.size());
        std::string bytes;
        for (std::size_t i = 7; i < end; ++i) {
            // An escape counts only when both its digits lie before the end; a '%' too close to it
            // is copied as it is. The loop's own step adds the third character to the two skipped
            // here.
            if (text[i] == '%' && i + 2 < end) {
                bytes.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                bytes.push_back(text[i]);
            }
        }
        return bytes;
    }

    // Compares paths and not URI texts, since one path can be written as several URIs: "%41" and
    // "A" decode to the same byte.
    void CheckFileRoundTrip(const Common::URI& uri)
    {
        Common::Path path;
        try {
            path = Common::PathFromURI(uri);
        } catch (const Common::Exception&) {
            return; // not a local file URI (another host, a relative form)
        }
        if (!IsAbsolute(path.AsString())) {
            return;
        }
        // From here a refusal is a violation, unlike above: the path came from PathFromURI, so it
        // must convert back.
        try {
            const Common::URI back = Common::URIFromPath(path);
            const Common::Path again = Common::PathFromURI(back);
            if (again.AsString() != path.AsString()) {
                Fail("file URI round trip changes the path: " + Printable(uri.toString()) +
                     " gives " + Printable(path.AsString()) + " then " +
                     Printable(again.AsString()));
            }
        } catch (const Common::Exception& e) {
            Fail("the path of a file URI does not survive URIFromPath/PathFromURI: " +
                 Printable(uri.toString()) + ": " + e.what());
        }
    }

    // Whatever URIFromPath makes of a path, PathFromURI must read back, and
    // a second round trip must change nothing more.
    void CheckPathFixedPoint(const Common::Path& path)
    {
        // This path comes from arbitrary text, so URIFromPath may refuse it, and the first round
        // trip may change it. Hence once is compared with twice and not with the path itself.
        Common::URI uri;
        try {
            uri = Common::URIFromPath(path);
        } catch (const Common::Exception&) {
            return;
        }
        try {
            const Common::Path once = Common::PathFromURI(uri);
            const Common::Path twice = Common::PathFromURI(Common::URIFromPath(once));
            if (once.AsString() != twice.AsString()) {
                Fail("path round trip has no fixed point: " + Printable(once.AsString()) +
                     " then " + Printable(twice.AsString()));
            }
        } catch (const Common::Exception& e) {
            Fail("PathFromURI rejects what URIFromPath made: " + Printable(uri.toString()) + ": " +
                 e.what());
        }
    }

    void CheckInsideMeansInside(const Common::Path& child, const Common::Path& parent)
    {
        // NormalisedComponents drops the leading separator, so "a" and "/a" would look equal;
        // relative paths are therefore left out.
        if (!IsAbsolute(child.AsString()) || !IsAbsolute(parent.AsString())) {
            return;
        }
        const bool inside = child.IsSubPathOf(parent);
        if (inside != LiesInside(child.AsString(), parent.AsString())) {
            Fail(std::string(inside ? "IsSubPathOf says inside, normalisation says outside: "
                                    : "IsSubPathOf says outside, normalisation says inside: ") +
                 Printable(child.AsString()) + " in " + Printable(parent.AsString()));
        }
    }
};

} // namespace

// Flag bit 0x01 turns normalising off, and 0x02, 0x04 and 0x08 choose raw wide text for directory,
// name and other. The order of the Take calls is the input's format: changing it gives stored
// inputs another meaning.
std::string UriProperties::Check(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t flags = input.TakeByte();
    const std::string uriText = input.TakeSegment();
    auto takeWide = [&](std::uint8_t rawBit) {
        return (flags & rawBit) != 0 ? input.TakeWideSegment()
                                     : Common::ToWString(input.TakeSegment());
    };
    // Separate statements fix the order in which segments are taken; as arguments of one call they
    // could be evaluated in any order.
    const std::wstring directory = takeWide(0x02);
    const std::wstring name = takeWide(0x04);
    const std::wstring other = takeWide(0x08);

    // Lives outside the try so that a violation recorded before an exception is still returned.
    Checker checker;
    try {
        checker.CheckUriText(uriText, (flags & 0x01) == 0);
        checker.CheckPaths(directory, name, other);
    } catch (const Common::Exception&) {
        // Any operation may refuse its input this way; the checks above that
        // require success catch for themselves.
    }
    return checker.failure;
}

} // namespace RecentorFuzz
