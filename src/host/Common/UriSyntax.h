#pragma once

#include <cstddef>
#include <string>

// Internal to the core library: character classes and the normal form of
// URI text, shared by URI, PathFromURI and URIFromPath.
namespace Common {
namespace UriSyntax {

// Which characters a part of a URI may hold literally, and which encoded
// characters it may decode without changing the URI's meaning.
enum class Part
{
    Generic,
    FilePath
};

int HexValue(unsigned char c);
bool IsLiteral(unsigned char c, Part part);
void AppendEscaped(std::string& out, unsigned char c);

// Length of a valid scheme before the first ':', or 0 when there is none.
std::size_t SchemeLength(const std::string& text);

// The normal form: lower-case scheme; characters that must be encoded are
// percent-encoded with upper-case digits and those that need not be are
// decoded; file URIs additionally lose "localhost", repeated separators and
// "." / ".." segments. Text holding a '%' that starts no valid escape is only
// re-encoded but not decoded, so the fault stays visible and the result stays
// stable when normalised again.
std::string Normalise(std::string text);

} // namespace UriSyntax
} // namespace Common
