#pragma once

#include "host/Kit/HostKitExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace HostServices {
class MemoryStateData;
}

namespace HostKit {

// What the Preferences dialog itself changed in one plug-in's state since
// the user last kept its changes: Cancel takes back exactly that, on top of
// whatever other instances saved meanwhile, and leaves the rest as it is.
class HOST_KIT_EXPORT StateChanges
{
public:
    // Notes one change the dialog made, from the states just around it.
    void Add(const HostServices::MemoryStateData& before,
             const HostServices::MemoryStateData& after);
    // Fills `undone` with `current` and the noted changes taken back; false
    // when nothing is to be taken back. A value changed again since (by
    // another instance) stays; entries a change dropped come back after the
    // current ones.
    bool Undo(const HostServices::MemoryStateData& current,
              HostServices::MemoryStateData& undone) const;

private:
    struct Number
    {
        std::uint32_t before;
        std::uint32_t after;
    };

    std::map<std::wstring, Number> numbers;
    std::map<std::wstring, std::vector<std::wstring>> dropped;
};

} // namespace HostKit
