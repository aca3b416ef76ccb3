#include "host/Common/URI.h"

#include "host/Common/UriSyntax.h"
#include "host/Common/Utf8.h"

#include <cwchar>

namespace Common {

URI::URI() = default;

// The text is normalised whatever the flag says: equality, the resolver's
// registry and the history's repeat detection all compare the stored text,
// and a caller-supplied "already normal" promise could silently break them.
URI::URI(const std::wstring& text, bool)
    : text(UriSyntax::Normalise(Utf8::Encode(text.data(), text.size())))
{
}

URI::URI(const std::string& text, bool) : text(UriSyntax::Normalise(text)) {}

URI::URI(const char* text, bool)
    : text(UriSyntax::Normalise(text ? std::string(text) : std::string()))
{
}

URI::URI(const wchar_t* text, bool)
    : text(UriSyntax::Normalise(text ? Utf8::Encode(text, std::wcslen(text)) : std::string()))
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
    return text.size() >= 5 && text[0] == 'f' && text[1] == 'i' && text[2] == 'l' &&
           text[3] == 'e' && text[4] == ':';
}

bool URI::IsEmpty() const
{
    return text.empty();
}

} // namespace Common
