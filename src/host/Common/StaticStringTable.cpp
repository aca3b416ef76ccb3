/*
 * Ties a table's registration to an object's lifetime. Removal goes by number alone, so tables
 * alive together need different numbers.
 */
#include "host/Common/StaticStringTable.h"

#include "host/Common/StringLoader.h"

namespace Common {

StaticStringTable::StaticStringTable(unsigned int tableNumber, const StringEntry* entries,
                                     std::size_t count)
    : tableNumber(tableNumber)
{
    StringLoader::Instance().RegisterTable(tableNumber, entries, count);
}

StaticStringTable::~StaticStringTable()
{
    StringLoader::Instance().UnregisterTable(tableNumber);
}

} // namespace Common
