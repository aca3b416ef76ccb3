#pragma once

#include "Identifiers.h"

#include <boost/smart_ptr/local_shared_ptr.hpp>

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Common {
class URI;
}

namespace Recentor {

// The texts a recent-file action shows for a history entry, remembered by
// the entry's content (URI text and display name), so that a refresh that
// meets an entry again decodes and builds nothing. Only copies of texts are
// kept, never a host object.
class ActionTextMemo
{
public:
    // Which texts a caller is about to hand over: wide ones, or the same
    // texts as QStrings for a host that takes them.
    enum class Form
    {
        Wide,
        Qt
    };

    struct Texts
    {
        std::string uri;
        std::wstring displayName;
        // Each form's texts are built when the form is first asked for: a
        // host mostly takes one of them only.
        bool wideBuilt = false;
        bool qtBuilt = false;
        std::wstring location;
        // The name with each '&' doubled: the part of "&N name" that stays
        // as the entry moves down.
        std::wstring menuName;
        // "&N name" per position, built when first shown there.
        std::array<std::wstring, HistoryItemActionCount> menuTexts;
        QString qtLocation;
        QString qtMenuName;
        std::array<QString, HistoryItemActionCount> qtMenuTexts;
    };

    // Shared without atomics (the module lives in the GUI thread), so that
    // the texts outlive the memo's next change while the caller hands them
    // to the host, even when a host call comes back into the module.
    using SharedTexts = boost::local_shared_ptr<const Texts>;

    // The entry's texts with those of `form` for `position` built. Throws
    // what Common::PathFromURI throws, remembering nothing then.
    SharedTexts For(std::uint32_t position, const Common::URI& uri, const std::wstring& displayName,
                    Form form);

private:
    // Ten entries shown, ten more about to be: a few times that is plenty,
    // and a long session must not grow the host.
    static constexpr std::size_t Capacity = 64;

    boost::local_shared_ptr<Texts>& Entry(const std::string& uriText,
                                          const std::wstring& displayName, const Common::URI& uri,
                                          Form form);
    static void Build(Texts& texts, const Common::URI& uri, Form form);
    // The entry as the place above shows it, when it does; none otherwise.
    const boost::local_shared_ptr<Texts>* MovedDown(std::uint32_t position,
                                                    const std::string& uriText,
                                                    const std::wstring& displayName) const;

    std::unordered_map<std::size_t, boost::local_shared_ptr<Texts>> remembered;
    // The entries each position showed last and the time before, newest
    // first: a refresh mostly shows one of them again, or one the place above
    // showed, and then nothing is hashed.
    std::array<std::array<boost::local_shared_ptr<Texts>, 2>, HistoryItemActionCount> recent;
};

} // namespace Recentor
