#pragma once

#include "host/Common/CommonExport.h"

#include <string>

namespace Common {

// A document location. Narrow text is UTF-8; the stored text is normalised
// (file URIs percent-encode what must be encoded and nothing else), so two
// URIs of the same document compare equal.
class COMMON_EXPORT URI
{
public:
    URI();
    URI(const std::wstring& text, bool normalise);
    URI(const std::string& text, bool normalise);
    URI(const char* text, bool normalise);
    URI(const wchar_t* text, bool normalise);

    // The narrow (UTF-8) text of the URI.
    const std::string& toString() const;
    std::string GetScheme() const;
    bool IsFile() const;
    bool IsEmpty() const;

    friend bool operator==(const URI& a, const URI& b) { return a.text == b.text; }
    friend bool operator!=(const URI& a, const URI& b) { return a.text != b.text; }
    friend bool operator<(const URI& a, const URI& b) { return a.text < b.text; }

private:
    std::string text;
};

} // namespace Common
