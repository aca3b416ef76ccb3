#include "host/Kit/State/AtomicFileWriter.h"

#include "host/Kit/State/OpenFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostKit {

namespace {

// A suffix no one gives a backup of their own ("state.json.backup",
// ".ORIG01"), so that removing leftovers never touches theirs.
const QLatin1String TemporaryMark(".recentor-tmp-");
constexpr int TemporaryDigits = 12;

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString TemporaryName(const QString& name)
{
    const quint64 random = QRandomGenerator::global()->generate64();
    return name + TemporaryMark +
           QString::number(random, 16)
               .rightJustified(TemporaryDigits, QLatin1Char('0'))
               .right(TemporaryDigits);
}

mode_t ModeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR},
        {QFileDevice::ExeOwner, S_IXUSR},   {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& bit : bits) {
        if (permissions.testFlag(bit.first))
            mode |= bit.second;
    }
    return mode;
}

// The mode the new file gets: the one asked for, else the old file's;
// none for a new file, which gets what the umask leaves.
std::optional<mode_t> ModeFor(const struct stat* existing, QFileDevice::Permissions permissions)
{
    if (permissions != QFileDevice::Permissions())
        return ModeOf(permissions);
    if (existing)
        return existing->st_mode & 07777;
    return std::nullopt;
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t count = ::write(fd, data, left);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            return false;
        }
        data += count;
        left -= static_cast<size_t>(count);
    }
    return true;
}

// Fills the open temporary and makes its bytes durable; the result of
// every step counts, the data sync's above all: a file system that cannot
// write its cache back (a thin-provisioned disk out of room) says so only there.
bool Fill(int fd, std::optional<mode_t> mode, const QByteArray& bytes)
{
    return (!mode || ::fchmod(fd, *mode) == 0) && WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
}

} // namespace

QString AtomicFileWriter::Write(const QString& path, const QByteArray& bytes,
                                QFileDevice::Permissions permissions,
                                const BeforeReplace& beforeReplace)
{
    const QFileInfo info(path);
    QString target = info.absoluteFilePath();
    if (info.isSymLink())
        target =
            info.canonicalFilePath().isEmpty() ? info.symLinkTarget() : info.canonicalFilePath();
    const QFileInfo resolved(target);
    const OpenFolder folder(resolved.absolutePath());
    if (!folder.IsOpen())
        return SystemError(errno);
    return WriteIn(folder, resolved.fileName(), bytes, permissions, beforeReplace);
}

QString AtomicFileWriter::WriteIn(const OpenFolder& folder, const QString& name,
                                  const QByteArray& bytes, QFileDevice::Permissions permissions,
                                  const BeforeReplace& beforeReplace)
{
    const int at = folder.Descriptor();
    const QByteArray finalName = QFile::encodeName(name);
    struct stat status
    {
    };
    // A device or a folder is never replaced by a file.
    const bool exists = ::fstatat(at, finalName.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(status.st_mode))
        return QCoreApplication::translate("AtomicFileWriter", "%1 is not a regular file")
            .arg(QDir::toNativeSeparators(folder.PathOf(name)));
    const std::optional<mode_t> mode = ModeFor(exists ? &status : nullptr, permissions);
    // Private until its mode is set, so no one opens it in between.
    const mode_t createMode = mode ? S_IRUSR | S_IWUSR : 0666;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(TemporaryName(name));
        fd = ::openat(at, temporary.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return SystemError(errno);
    bool written = Fill(fd, mode, bytes);
    int error = errno;
    if (written && beforeReplace) {
        QString refusal = beforeReplace(fd);
        if (!refusal.isEmpty()) {
            ::close(fd);
            ::unlinkat(at, temporary.constData(), 0);
            return refusal;
        }
    }
    // Some file systems report a failed write back only when the file is closed.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written || ::renameat(at, temporary.constData(), at, finalName.constData()) != 0) {
        if (written)
            error = errno;
        ::unlinkat(at, temporary.constData(), 0);
        return SystemError(error);
    }
    // The rename is on disk only once its folder is.
    if (::fsync(at) != 0)
        return SystemError(errno);
    return QString();
}

bool AtomicFileWriter::IsTemporaryOf(const QString& entry, const QString& name)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9a-f]{%1}$").arg(TemporaryDigits));
    const QString prefix = name + TemporaryMark;
    return entry.startsWith(prefix) && digits.match(entry.mid(prefix.size())).hasMatch();
}

} // namespace HostKit
