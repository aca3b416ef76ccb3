/*
 * Extracts the names of needed libraries from an ELF file by parsing its tables through a
 * QIODevice. Read checks the identification bytes, then the header, then searches the program
 * headers for the dynamic segment. NeededNames takes that segment's entries, lets Collect pick out
 * the relevant ones and FileOffset locate the string table, and cuts the names from it. File
 * contents are fetched through ReadAt, which seeks, so the device's position is changed by a call.
 */
#include "host/Application/ElfDependencies.h"

#include <QIODevice>
#include <QtGlobal> // Q_BYTE_ORDER

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <elf.h>
#include <link.h> // ElfW: the structures of this system's word size

namespace HostServices {

namespace {

using Problem = ElfDependencies::Problem;
using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Entry = ElfW(Dyn);

// Header, Segment and Entry have the layout of this process, so Read compares these two values
// with the file before it fills any of them.
constexpr unsigned char NativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char NativeByteOrder =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;

// False when [offset, offset + size) does not lie wholly inside the file.
bool ReadAt(QIODevice& device, quint64 offset, quint64 size, void* out)
{
    const auto length = static_cast<quint64>(device.size());
    // Written as a subtraction because offset + size could wrap around. With length 100, offset 90
    // and size 20, the second test finds 20 > 10 and refuses.
    if (offset > length || size > length - offset)
        return false;
    return device.seek(static_cast<qint64>(offset)) &&
           device.read(static_cast<char*>(out), static_cast<qint64>(size)) ==
               static_cast<qint64>(size);
}

template <typename T>
bool ReadArray(QIODevice& device, quint64 offset, quint64 count, std::vector<T>& out)
{
    // Bounded by the file before anything is allocated.
    if (count > static_cast<quint64>(device.size()) / sizeof(T))
        return false;
    out.resize(count);
    // The product cannot overflow, since count is at most the file size divided by sizeof(T).
    return ReadAt(device, offset, count * sizeof(T), out.data());
}

// The dynamic linker reads the dynamic section and its strings at their
// addresses once the segments are mapped, so they are found there too.
std::optional<quint64> FileOffset(const std::vector<Segment>& segments, quint64 address,
                                  quint64 size)
{
    for (const Segment& segment : segments) {
        if (segment.p_type != PT_LOAD || address < segment.p_vaddr)
            continue;
        const quint64 into = address - segment.p_vaddr;
        // The whole range has to lie in the part of the segment that the file stores, as memory
        // beyond p_filesz has no bytes here. The last test keeps the sum below from wrapping.
        if (into > segment.p_filesz || size > segment.p_filesz - into ||
            segment.p_offset > std::numeric_limits<quint64>::max() - into)
            continue;
        // With p_vaddr 0x2000 and p_offset 0x1000, address 0x2100 is 0x100 into the segment and so
        // at 0x1100 in the file.
        return segment.p_offset + into;
    }
    return std::nullopt;
}

// What Collect gathers in one pass. The needed values are offsets into the string table, kept as
// numbers because the table's own entry may come after them.
struct Strings
{
    std::optional<quint64> address;
    std::optional<quint64> size;
    std::vector<quint64> needed;
};

// A repeated table entry or a missing end is refused: which of two the
// linker would use is not ours to guess.
std::optional<Strings> Collect(const std::vector<Entry>& entries)
{
    Strings strings;
    for (const Entry& entry : entries) {
        switch (entry.d_tag) {
        case DT_NULL:
            // The only successful way out: entries behind the terminator are ignored, and running
            // off the end of the list counts as failure.
            return strings;
        case DT_NEEDED:
            strings.needed.push_back(entry.d_un.d_val);
            break;
        case DT_STRTAB:
            if (strings.address)
                return std::nullopt;
            strings.address = entry.d_un.d_ptr;
            break;
        case DT_STRSZ:
            if (strings.size)
                return std::nullopt;
            strings.size = entry.d_un.d_val;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

std::optional<QList<QByteArray>> NeededNames(QIODevice& device,
                                             const std::vector<Segment>& segments,
                                             const std::vector<Entry>& entries)
{
    const std::optional<Strings> strings = Collect(entries);
    if (!strings)
        return std::nullopt;
    // An empty list is a valid answer and needs no string table; nullopt, in contrast, makes Read
    // report Damaged.
    if (strings->needed.empty())
        return QList<QByteArray>();
    if (!strings->address || !strings->size)
        return std::nullopt;
    const quint64 size = strings->size.value();
    const std::optional<quint64> at = FileOffset(segments, strings->address.value(), size);
    std::vector<char> table;
    if (!at || !ReadArray(device, *at, size, table))
        return std::nullopt;
    QList<QByteArray> names;
    for (const quint64 offset : strings->needed) {
        // An offset equal to the table size is refused too, so begin always points at a real
        // character, even for an empty name.
        if (offset >= table.size())
            return std::nullopt;
        const auto begin = table.cbegin() + static_cast<std::ptrdiff_t>(offset);
        const auto end = std::find(begin, table.cend(), '\0');
        // A name has to end inside the table, and its length has to fit the int passed to
        // QByteArray.
        if (end == table.cend() || end - begin > std::numeric_limits<int>::max())
            return std::nullopt;
        names.append(QByteArray(&*begin, static_cast<int>(end - begin)));
    }
    return names;
}

} // namespace

Problem ElfDependencies::Read(QIODevice& device)
{
    // Cleared first, so that a failed Read leaves an empty list and not the names from an earlier
    // file.
    needed.clear();
    unsigned char ident[EI_NIDENT];
    if (!ReadAt(device, 0, sizeof ident, ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return Problem::NotElf;
    if (ident[EI_CLASS] != NativeClass || ident[EI_DATA] != NativeByteOrder)
        return Problem::OtherSystem;
    Header header;
    // Starts again at offset 0: the identification bytes are the beginning of the header.
    if (!ReadAt(device, 0, sizeof header, &header))
        return Problem::Damaged;
    if (header.e_type != ET_DYN)
        return Problem::NotSharedLibrary;
    std::vector<Segment> segments;
    // The table is read as an array of Segment, so another entry size would shift every element
    // after the first.
    if (header.e_phentsize != sizeof(Segment) ||
        !ReadArray(device, header.e_phoff, header.e_phnum, segments))
        return Problem::Damaged;
    const Segment* dynamic = nullptr;
    for (const Segment& segment : segments) {
        if (segment.p_type != PT_DYNAMIC)
            continue;
        if (dynamic != nullptr)
            return Problem::Damaged;
        dynamic = &segment;
    }
    // Without a dynamic segment no library is named, so the empty list stands.
    if (dynamic == nullptr)
        return Problem::None;
    const std::optional<quint64> at = FileOffset(segments, dynamic->p_vaddr, dynamic->p_filesz);
    std::vector<Entry> entries;
    // The division drops an incomplete last entry: with entries of 16 bytes, a size of 40 gives 2.
    if (!at || !ReadArray(device, *at, dynamic->p_filesz / sizeof(Entry), entries))
        return Problem::Damaged;
    std::optional<QList<QByteArray>> names = NeededNames(device, segments, entries);
    if (!names)
        return Problem::Damaged;
    needed = std::move(*names);
    return Problem::None;
}

const QList<QByteArray>& ElfDependencies::GetNeeded() const
{
    return needed;
}

} // namespace HostServices
