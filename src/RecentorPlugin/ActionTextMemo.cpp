#include "ActionTextMemo.h"

#include "host/Common/NumberText.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"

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

} // namespace

std::shared_ptr<const ActionTextMemo::Texts>
ActionTextMemo::For(std::uint32_t position, const Common::URI& uri, const std::wstring& displayName)
{
    const std::string& uriText = uri.toString();
    // Most refreshes show each position's entry of the last one again.
    std::shared_ptr<Texts>& last = lastShown.at(position);
    if (last && last->uri == uriText && last->displayName == displayName)
        return last;
    // The name is compared, not hashed: it nearly always follows the URI.
    const std::size_t key = std::hash<std::string>()(uriText);
    auto found = remembered.find(key);
    if (found == remembered.end() || found->second->uri != uriText ||
        found->second->displayName != displayName) {
        auto texts = std::make_shared<Texts>();
        texts->location = Common::PathFromURI(uri).AsString();
        texts->uri = uriText;
        texts->displayName = displayName;
        if (found == remembered.end() && remembered.size() >= Capacity)
            remembered.clear();
        found = remembered.insert_or_assign(key, std::move(texts)).first;
    }
    Texts& texts = *found->second;
    std::wstring& menuText = texts.menuTexts[position];
    if (menuText.empty())
        menuText = MenuText(position, displayName);
    last = found->second;
    return last;
}

} // namespace Recentor
