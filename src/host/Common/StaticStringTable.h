#pragma once

#include "host/Common/CommonExport.h"

#include <cstddef>

namespace Common {

// Registers a table of numbered texts with the StringLoader for as long as
// the object lives.
class COMMON_EXPORT StaticStringTable
{
public:
    struct StringEntry
    {
        unsigned int id;
        const wchar_t* text;
    };

    StaticStringTable(unsigned int tableNumber, const StringEntry* entries, std::size_t count);
    ~StaticStringTable();
    StaticStringTable(const StaticStringTable&) = delete;
    StaticStringTable& operator=(const StaticStringTable&) = delete;

private:
    unsigned int tableNumber;
};

} // namespace Common
