#include "host/Common/URI.h"

#include "host/Common/StringConversion.h"
#include "host/Common/UriSyntax.h"

namespace Common {

URI::URI() = default;

// The text is normalised whatever the flag says: equality, the resolver's
// registry and the history's repeat detection all compare the stored text,
// and a caller-supplied "already normal" promise could silently break them.
URI::URI(const std::wstring& text, bool) : text(UriSyntax::Normalise(ToSString(text))) {}

URI::URI(const std::string& text, bool) : text(UriSyntax::Normalise(text)) {}

URI::URI(const char* text, bool)
    : text(UriSyntax::Normalise(text ? std::string(text) : std::string()))
{
}

URI::URI(const wchar_t* text, bool)
    : text(UriSyntax::Normalise(ToSString(text ? std::wstring(text) : std::wstring())))
{
}

const std::string& URI::toString() const
{
    return text;
}

std::string URI::GetScheme() const
{
    return text.substr(0, UriSyntax::SchemeLength(text));
}

bool URI::IsFile() const
{
    // The scheme is stored in lower case.
    return text.compare(0, 5, "file:") == 0;
}

bool URI::IsEmpty() const
{
    return text.empty();
}

} // namespace Common
