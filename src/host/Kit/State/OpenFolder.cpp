/*
 * Owns one directory descriptor from construction or move until the destructor closes it; -1
 * stands for none. File calls go through the descriptor, while the path is only stored text and is
 * not checked against it again.
 */
#include "host/Kit/State/OpenFolder.h"

#include <QFile>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace HostKit {

OpenFolder::OpenFolder(const QString& path)
    : descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      path(path)
{
}

OpenFolder::OpenFolder(int descriptor, QString path) : descriptor(descriptor), path(std::move(path))
{
}

OpenFolder::~OpenFolder()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

// Leaves -1 behind, so that only one of the two objects closes the descriptor.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), path(std::move(other.path))
{
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept
{
    // The descriptor held here before passes to the other object, whose destructor closes it.
    std::swap(descriptor, other.descriptor);
    std::swap(path, other.path);
    return *this;
}

bool OpenFolder::IsOpen() const
{
    return descriptor >= 0;
}

int OpenFolder::Descriptor() const
{
    return descriptor;
}

const QString& OpenFolder::GetPath() const
{
    return path;
}

QString OpenFolder::PathOf(const QString& name) const
{
    return path + QLatin1Char('/') + name;
}

} // namespace HostKit
