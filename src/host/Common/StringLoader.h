#pragma once

#include "host/Common/CommonExport.h"
#include "host/Common/StaticStringTable.h"

#include <map>
#include <string>

namespace Common {

// The process-wide registry of numbered texts. An id holds the table number
// in its upper 16 bits and the entry index in its lower 16 bits.
class COMMON_EXPORT StringLoader
{
public:
    static StringLoader& Instance();

    // Throws Common::Exception for an id that no live table holds.
    std::wstring GetString(unsigned int id) const;
    bool HasString(unsigned int id) const;

    void RegisterTable(unsigned int tableNumber, const StaticStringTable::StringEntry* entries,
                       std::size_t count);
    void UnregisterTable(unsigned int tableNumber);

private:
    StringLoader();
    std::map<unsigned int, std::wstring> strings;
};

} // namespace Common
