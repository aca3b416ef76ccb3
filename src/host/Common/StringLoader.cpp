#include "host/Common/StringLoader.h"

#include "host/Common/Exception.h"
#include "host/Common/NumberText.h"

namespace Common {

namespace {

constexpr unsigned int IndexBits = 16;
constexpr unsigned int IndexMask = 0xFFFFu;

} // namespace

// Function-local so the one instance lives in this library, whichever module
// asks first.
StringLoader& StringLoader::Instance()
{
    static StringLoader loader;
    return loader;
}

StringLoader::StringLoader() = default;

std::wstring StringLoader::GetString(unsigned int id) const
{
    const auto found = strings.find(id);
    if (found == strings.end())
        throw Exception(L"No string is registered under the id " + HexText(id) + L".");
    return found->second;
}

bool StringLoader::HasString(unsigned int id) const
{
    return strings.count(id) != 0;
}

// Entries may give either the bare row index or the full id; both land on
// the table's own number. The texts are copied because a table's storage may
// belong to a module that is unloaded before the loader is asked again.
void StringLoader::RegisterTable(unsigned int tableNumber,
                                 const StaticStringTable::StringEntry* entries, std::size_t count)
{
    if (!entries)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned int id = (tableNumber << IndexBits) | (entries[i].id & IndexMask);
        strings[id] = entries[i].text ? entries[i].text : L"";
    }
}

void StringLoader::UnregisterTable(unsigned int tableNumber)
{
    const unsigned int first = tableNumber << IndexBits;
    const auto begin = strings.lower_bound(first);
    auto end = strings.end();
    if (first + IndexMask >= first)
        end = strings.upper_bound(first + IndexMask);
    strings.erase(begin, end);
}

} // namespace Common
