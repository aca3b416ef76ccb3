#include "ActionTextMemo.h"

#include "host/Common/NumberText.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"

#include <boost/smart_ptr/make_local_shared.hpp>

#include <functional>

namespace Recentor {

namespace {

// "&N name": the leading mnemonic, then the name as the store gives it,
// except that each '&' of the name is doubled; a menu would take a lone one
// for a mnemonic marker and swallow it.
std::wstring MenuText(std::uint32_t position, const std::wstring& name)
{
    std::wstring text;
    text.reserve(name.size() + 16);
    text += L'&';
    Common::AppendDecimal(text, position + 1);
    text += L' ';
    std::size_t begin = 0;
    for (std::size_t ampersand = name.find(L'&'); ampersand != std::wstring::npos;
         ampersand = name.find(L'&', begin)) {
        text.append(name, begin, ampersand + 1 - begin);
        text += L'&';
        begin = ampersand + 1;
    }
    text.append(name, begin, std::wstring::npos);
    return text;
}

bool Holds(const ActionTextMemo::Texts& texts, const std::string& uriText,
           const std::wstring& displayName)
{
    return texts.uri == uriText && texts.displayName == displayName;
}

} // namespace

boost::local_shared_ptr<ActionTextMemo::Texts>&
ActionTextMemo::Entry(const std::string& uriText, const std::wstring& displayName,
                      const Common::URI& uri)
{
    // The name is compared, not hashed: it nearly always follows the URI.
    const std::size_t key = std::hash<std::string>()(uriText);
    auto found = remembered.find(key);
    if (found != remembered.end() && Holds(*found->second, uriText, displayName))
        return found->second;
    auto texts = boost::make_local_shared<Texts>();
    texts->location = Common::PathFromURI(uri).AsString();
    texts->uri = uriText;
    texts->displayName = displayName;
    if (found == remembered.end() && remembered.size() >= Capacity)
        remembered.clear();
    return remembered.insert_or_assign(key, std::move(texts)).first->second;
}

ActionTextMemo::SharedTexts ActionTextMemo::For(std::uint32_t position, const Common::URI& uri,
                                                const std::wstring& displayName, Form form)
{
    const std::string& uriText = uri.toString();
    // Most refreshes show each position's entry of the last one again.
    boost::local_shared_ptr<Texts>& last = lastShown.at(position);
    if (!last || !Holds(*last, uriText, displayName))
        last = Entry(uriText, displayName, uri);
    Texts& texts = *last;
    std::wstring& menuText = texts.menuTexts[position];
    if (menuText.empty())
        menuText = MenuText(position, displayName);
    if (form == Form::Qt) {
        QString& qtMenuText = texts.qtMenuTexts[position];
        if (qtMenuText.isEmpty())
            qtMenuText = QString::fromStdWString(menuText);
        // An entry may have no location text; converting it again is cheap.
        if (texts.qtLocation.isEmpty())
            texts.qtLocation = QString::fromStdWString(texts.location);
    }
    return last;
}

} // namespace Recentor
