/*
 * Reads the same bytes into two separate objects, compares the outcomes, then looks up each
 * reported name in the input. The first violated property ends the check and is returned as text.
 */
#include "ElfProperties.h"

#include "host/Application/ElfDependencies.h"

#include <QBuffer>
#include <QByteArray>

namespace RecentorFuzz {

namespace {

using Problem = HostServices::ElfDependencies::Problem;

Problem Read(const QByteArray& bytes, HostServices::ElfDependencies& dependencies)
{
    // QBuffer takes a pointer to a non-const array, so it gets a copy that lives until the read is
    // done.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return dependencies.Read(buffer);
}

} // namespace

std::string ElfProperties::Check(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    HostServices::ElfDependencies first;
    HostServices::ElfDependencies second;
    const Problem problem = Read(bytes, first);
    if (Read(bytes, second) != problem || second.GetNeeded() != first.GetNeeded())
        return "a second reading differs";
    if (problem != Problem::None && !first.GetNeeded().isEmpty())
        return "a refused file still names libraries";
    // The appended NUL ties a match to the end of a string. If the file holds only "libm.so.6",
    // the name "libm.so" fails, while the tail "m.so.6" passes.
    for (const QByteArray& name : first.GetNeeded()) {
        // The dynamic linker reads each name up to its terminating NUL.
        if (name.contains('\0') || !bytes.contains(name + '\0'))
            return "a library name is not a string of the file: " + name.toStdString();
    }
    return std::string();
}

} // namespace RecentorFuzz
