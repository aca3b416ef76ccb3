#pragma once

#include "Identifiers.h"

#include <array>
#include <cstdint>
#include <memory>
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
    struct Texts
    {
        std::string uri;
        std::wstring displayName;
        std::wstring location;
        // "&N name" per position, built when first shown there.
        std::array<std::wstring, HistoryItemActionCount> menuTexts;
    };

    // Shared, so that the texts outlive the memo's next change while the
    // caller hands them to the host. Throws what Common::PathFromURI throws,
    // remembering nothing then.
    std::shared_ptr<const Texts> For(std::uint32_t position, const Common::URI& uri,
                                     const std::wstring& displayName);

private:
    // Ten entries shown, ten more about to be: a few times that is plenty,
    // and a long session must not grow the host.
    static constexpr std::size_t Capacity = 64;

    std::unordered_map<std::size_t, std::shared_ptr<Texts>> remembered;
    std::array<std::shared_ptr<Texts>, HistoryItemActionCount> lastShown;
};

} // namespace Recentor
