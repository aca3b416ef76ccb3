/*
 * Lengthens the display names of entries that would otherwise look alike in one list.
 * WithDistinctDisplayNames picks the entries flagged as sharing a name, LocationOf turns each into
 * a name and its folder components, and DistinctDisplayNames groups these by name and has
 * FolderPart find the folder ending that tells each from its namesakes. Results travel back by
 * position, so the parallel vectors must keep their order.
 */
#include "host/Persistence/DistinctDisplayNames.h"

#include "host/Common/Exception.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>

namespace Persistence {

namespace {

const wchar_t* const NameSeparator = L" \u2014 ";

// Empty components vanish: "/work//projA/" gives "work" and "projA", and an empty text gives no
// parts.
std::vector<std::wstring> Split(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    std::wstring::size_type start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find(L'/', start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        // With no further slash, `end` is the text's size, so this steps past it and ends the
        // loop.
        start = end + 1;
    }
    return parts;
}

std::wstring Join(std::vector<std::wstring>::const_iterator first,
                  std::vector<std::wstring>::const_iterator last)
{
    std::wstring text;
    for (auto part = first; part != last; ++part) {
        if (!text.empty())
            text += L'/';
        text += *part;
    }
    return text;
}

// Whether both end in the same `count` folders; one with fewer folders ends
// the same only if it is the same folder.
bool SameEnd(const NamedLocation& one, const NamedLocation& other, std::size_t count)
{
    // Too few folders for `count` rules out a match by ending: with count 2, "/a" and "/b/a"
    // differ.
    if (one.folders.size() < count || other.folders.size() < count)
        return one.folders.size() == other.folders.size() && one.folders == other.folders;
    return std::equal(one.folders.end() - static_cast<std::ptrdiff_t>(count), one.folders.end(),
                      other.folders.end() - static_cast<std::ptrdiff_t>(count));
}

// `location` must be an element of `all`, not a copy: it is told from its namesakes by address,
// and a copy would clash with its own original. For "/work/projA" and "/work/projB" one folder is
// enough and gives "projA"; "/x/a" and "/y/a" need both and give "/x/a".
std::wstring FolderPart(const NamedLocation& location, const std::vector<NamedLocation>& all,
                        const std::vector<std::size_t>& sameName)
{
    const std::size_t depth = location.folders.size();
    for (std::size_t count = 1; count <= depth; ++count) {
        bool distinct = true;
        for (std::size_t other : sameName)
            distinct =
                distinct && (&all[other] == &location || !SameEnd(location, all[other], count));
        if (distinct) {
            // All of the folder: written as the absolute path it is, so that
            // "/a" and a shorter "a" of another entry never read the same.
            const std::wstring part =
                Join(location.folders.end() - static_cast<std::ptrdiff_t>(count),
                     location.folders.end());
            return count == depth ? L"/" + part : part;
        }
    }
    // Reached when no ending is distinct: "/a" beside "/b/a", two entries in the same folder, or a
    // location without folders, which gives "/".
    return L"/" + Join(location.folders.begin(), location.folders.end());
}

NamedLocation LocationOf(const DirectoryNode& entry)
{
    std::wstring folder;
    try {
        const std::wstring path = Common::PathFromURI(entry.GetURI()).AsString();
        const auto slash = path.find_last_of(L'/');
        folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    } catch (const Common::Exception&) {
        // Not a file: the URI's text stands in for its folder.
        const std::wstring text = Common::ToWString(entry.GetURI().toString());
        // Trailing slashes are passed over so that the last non-empty segment counts as the name
        // and only what precedes it as the folder.
        const auto end = text.find_last_not_of(L'/');
        const auto slash = end == std::wstring::npos ? std::wstring::npos : text.rfind(L'/', end);
        folder = slash == std::wstring::npos ? std::wstring() : text.substr(0, slash);
    }
    return {entry.GetDisplayName().AsString(), Split(folder)};
}

} // namespace

std::vector<std::wstring> DistinctDisplayNames(const std::vector<NamedLocation>& locations)
{
    // Holds indices into `locations`, so that FolderPart can compare the elements themselves. All
    // names are grouped before the first is written, as an early entry may clash with a later one.
    std::map<std::wstring, std::vector<std::size_t>> byName;
    for (std::size_t index = 0; index < locations.size(); ++index)
        byName[locations[index].name].push_back(index);
    std::vector<std::wstring> names;
    names.reserve(locations.size());
    for (const NamedLocation& location : locations) {
        const std::vector<std::size_t>& sameName = byName[location.name];
        if (sameName.size() < 2)
            names.push_back(location.name);
        else
            names.push_back(location.name + NameSeparator +
                            FolderPart(location, locations, sameName));
    }
    return names;
}

// `sharesName` runs parallel to `entries`; if it is shorter, at() throws std::out_of_range.
DirectoryNode::Children WithDistinctDisplayNames(DirectoryNode::Children entries,
                                                 const std::vector<bool>& sharesName)
{
    // Only entries of a shared name can gain a longer one: the others cost
    // no path decoding and no new node.
    std::vector<std::size_t> shared;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (sharesName.at(index))
            shared.push_back(index);
    }
    if (shared.empty())
        return entries;
    std::vector<NamedLocation> locations;
    locations.reserve(shared.size());
    for (const std::size_t index : shared)
        locations.push_back(LocationOf(*entries[index]));
    // Comparing the flagged entries among themselves is enough only if every holder of a shared
    // name is flagged.
    const std::vector<std::wstring> names = DistinctDisplayNames(locations);
    for (std::size_t k = 0; k < shared.size(); ++k) {
        // Replaces the pointer in this list and leaves the old node unchanged, because the store
        // still holds it and indexes it by its bare name.
        auto& entry = entries[shared[k]];
        if (names[k] != locations[k].name)
            entry = boost::make_shared<DirectoryNode>(entry->GetURI(),
                                                      Common::Path(std::wstring(), names[k]));
    }
    return entries;
}

} // namespace Persistence
