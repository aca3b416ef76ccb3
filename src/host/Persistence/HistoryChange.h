#pragma once

#include "host/Common/URI.h"

#include <cstdint>

namespace Persistence {

// One change made to a history store, as its change observer hears of it:
// enough to make the same change again on another copy of the list.
struct HistoryChange
{
    enum class Kind
    {
        Recorded, // `uri` moved to the front, or entered there
        Resolved, // `uri` appended when it was not yet held
        Cleared,
        MaxChanged, // the capacity is now `maxItems`
        Removed,    // `uri` dropped from the list
    };

    Kind kind = Kind::Cleared;
    Common::URI uri;
    std::uint32_t maxItems = 0;
};

} // namespace Persistence
