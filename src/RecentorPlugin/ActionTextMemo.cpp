#include "ActionTextMemo.h"

#include "framework/QtStringConversion.h"

#include "host/Common/NumberText.h"
#include "host/Common/Path.h"
#include "host/Common/URI.h"

#include <boost/smart_ptr/make_local_shared.hpp>

#include <QStringBuilder>

#include <functional>
#include <utility>

namespace Recentor {

namespace {

// The name as the store gives it, except that each '&' is doubled; a menu
// would take a lone one for a mnemonic marker and swallow it.
std::wstring MenuName(const std::wstring& name)
{
    std::wstring text;
    text.reserve(name.size() + 4);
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

// The tenth entry is the only one with two digits.
constexpr std::uint32_t TenthPosition = 9;

// "&N name": the mnemonic on the number's last digit, so that the tenth
// entry ("1&0") has a key of its own instead of sharing the first one's.
std::wstring MenuText(std::uint32_t position, const std::wstring& menuName)
{
    std::wstring text;
    text.reserve(menuName.size() + 16);
    if (position == TenthPosition)
        text += L"1&0";
    else {
        text += L'&';
        Common::AppendDecimal(text, position + 1);
    }
    text += L' ';
    text += menuName;
    return text;
}

// The same numbers as MenuText's, written out: the QString form is built
// once per place an entry moves to, and each costs one allocation.
QString QtMenuText(std::uint32_t position, const QString& menuName)
{
    static const std::array<QLatin1String, HistoryItemActionCount> numbers = {
        QLatin1String("&1 "), QLatin1String("&2 "),  QLatin1String("&3 "), QLatin1String("&4 "),
        QLatin1String("&5 "), QLatin1String("&6 "),  QLatin1String("&7 "), QLatin1String("&8 "),
        QLatin1String("&9 "), QLatin1String("1&0 "),
    };
    return numbers.at(position) % menuName;
}

bool Holds(const ActionTextMemo::Texts& texts, const std::string& uriText,
           const std::wstring& displayName)
{
    return texts.uri == uriText && texts.displayName == displayName;
}

} // namespace

// Converted from the wide path and name: the wide forms are not kept for a
// host that never asks for them.
void ActionTextMemo::Build(Texts& texts, const Common::URI& uri, Form form)
{
    const Common::Path path = Common::PathFromURI(uri);
    const std::wstring& location = path.AsString();
    if (form == Form::Wide) {
        texts.location = location;
        texts.menuName = MenuName(texts.displayName);
        texts.wideBuilt = true;
        return;
    }
    texts.qtLocation = Oru::ToQString(location);
    // Doubled before the conversion: QString::replace searches with a
    // matcher that costs more than the wide copy.
    texts.qtMenuName = Oru::ToQString(MenuName(texts.displayName));
    texts.qtBuilt = true;
}

boost::local_shared_ptr<ActionTextMemo::Texts>&
ActionTextMemo::Entry(const std::string& uriText, const std::wstring& displayName,
                      const Common::URI& uri, Form form)
{
    // The name is compared, not hashed: it nearly always follows the URI.
    const std::size_t key = std::hash<std::string>()(uriText);
    auto found = remembered.find(key);
    if (found != remembered.end() && Holds(*found->second, uriText, displayName))
        return found->second;
    auto texts = boost::make_local_shared<Texts>();
    texts->uri = uriText;
    texts->displayName = displayName;
    Build(*texts, uri, form);
    if (found == remembered.end() && remembered.size() >= Capacity)
        remembered.clear();
    return remembered.insert_or_assign(key, std::move(texts)).first->second;
}

// After a recording every entry stands one place lower than at the last
// refresh: the place above, updated already or not yet, still holds it.
const boost::local_shared_ptr<ActionTextMemo::Texts>*
ActionTextMemo::MovedDown(std::uint32_t position, const std::string& uriText,
                          const std::wstring& displayName) const
{
    if (position == 0)
        return nullptr;
    // Hosts update the places from the top, so the place above has mostly
    // moved on to its new entry already and shows this one no more.
    const auto& above = recent.at(position - 1);
    for (const auto* candidate : {&above[1], &above[0]}) {
        if (*candidate && Holds(**candidate, uriText, displayName))
            return candidate;
    }
    return nullptr;
}

ActionTextMemo::SharedTexts ActionTextMemo::For(std::uint32_t position, const Common::URI& uri,
                                                const std::wstring& displayName, Form form)
{
    const std::string& uriText = uri.toString();
    auto& shown = recent.at(position);
    if (!shown[0] || !Holds(*shown[0], uriText, displayName)) {
        if (shown[1] && Holds(*shown[1], uriText, displayName)) {
            std::swap(shown[0], shown[1]);
        } else {
            const auto* moved = MovedDown(position, uriText, displayName);
            auto& entry = moved ? *moved : Entry(uriText, displayName, uri, form);
            shown[1] = std::move(shown[0]);
            shown[0] = entry;
        }
    }
    Texts& texts = *shown[0];
    if (!(form == Form::Wide ? texts.wideBuilt : texts.qtBuilt))
        Build(texts, uri, form);
    if (form == Form::Wide) {
        std::wstring& menuText = texts.menuTexts[position];
        if (menuText.empty())
            menuText = MenuText(position, texts.menuName);
        return shown[0];
    }
    // Built from the converted name: only the number differs between positions.
    QString& qtMenuText = texts.qtMenuTexts[position];
    if (qtMenuText.isEmpty())
        qtMenuText = QtMenuText(position, texts.qtMenuName);
    return shown[0];
}

} // namespace Recentor
