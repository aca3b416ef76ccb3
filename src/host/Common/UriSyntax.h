#pragma once

#include <cstddef>
#include <string>

// Internal to the core library: every rule about URI text (character
// classes, the normal form, a file URI's path) in one place, shared by URI,
// PathFromURI and URIFromPath.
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

// Why a URI names no local path.
enum class PathProblem
{
    None,
    NotFile,
    NotAbsolute,
    NoPath,
    RemoteHost,
    StrayPercent,
    EncodedNul,
    EncodedSlash, // inside one file name it would dodge the URI's own ".." handling
    NotUtf8,      // a replacement character would name a different file
};

// The decoded path of a local file URI (query and fragment left out) into
// `path`, or why there is none.
PathProblem DecodeLocalPath(const std::string& uri, std::wstring& path);

// The file URI text of an absolute path given in UTF-8.
std::string FileUriOfPath(const std::string& path);

} // namespace UriSyntax
} // namespace Common
