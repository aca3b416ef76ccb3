#include "host/Kit/Documents/DocumentFile.h"

#include "host/Kit/State/AtomicFileWriter.h"

#include "host/Common/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace HostKit {

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");
const char* const AccessList = "system.posix_acl_access";

[[noreturn]] void Fail(const QString& message)
{
    throw Common::Exception(message.toStdWString());
}

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("DocumentFile", text);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

// O_NONBLOCK: opening a FIFO must not wait for a writer; a FIFO or a device
// is then refused before anything is read from it.
int OpenForReading(const QString& path, const FileIdentity& identity)
{
    const int noFollow = identity.IsLink() ? 0 : O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow);
    if (fd < 0)
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" could not be opened: %2."))
                 .arg(Native(path), SystemReason(errno)));
    return fd;
}

void CheckRegularFile(const QString& path, int fd, qint64 maxSize)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" could not be opened: %2."))
                 .arg(Native(path), SystemReason(errno)));
    if (S_ISDIR(info.st_mode))
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "\"%1\" is a folder, not a document."))
                 .arg(Native(path)));
    if (!S_ISREG(info.st_mode))
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile",
                                  "\"%1\" is not a regular file (a device, a FIFO or a socket) "
                                  "and is not opened as a document."))
                 .arg(Native(path)));
    if (info.st_size > maxSize)
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile",
                                  "The document \"%1\" is too large to open as text."))
                 .arg(Native(path)));
}

// At most one byte more than the bound, so that a file growing while it is
// read is still seen to be too large.
QByteArray ReadBounded(const QString& path, int fd, qint64 maxSize)
{
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() <= maxSize) {
        const qint64 wanted = std::min<qint64>(sizeof buffer, maxSize + 1 - bytes.size());
        const ssize_t count = ::read(fd, buffer, static_cast<size_t>(wanted));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" could not be read: %2."))
                     .arg(Native(path), SystemReason(errno)));
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<int>(count));
    }
    Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" is too large to open as text."))
             .arg(Native(path)));
}

// What a QPlainTextEdit hands back for `text`: it turns no-break spaces
// into spaces and line separators and some noncharacters into line ends.
QString AsEditorHoldsIt(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

DocumentFile::LineEnding EndingOf(const QByteArray& bytes)
{
    if (bytes.contains("\r\n"))
        return DocumentFile::LineEnding::CrLf;
    if (bytes.contains('\r'))
        return DocumentFile::LineEnding::Cr;
    return DocumentFile::LineEnding::Lf;
}

QString LineEndsAsLf(QString text, DocumentFile::LineEnding ending)
{
    if (ending == DocumentFile::LineEnding::CrLf)
        return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (ending == DocumentFile::LineEnding::Cr)
        return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString WhyNotFaithful(const QByteArray& body, const QString& decoded)
{
    if (decoded.toUtf8() != body)
        return Tr(QT_TRANSLATE_NOOP("DocumentFile", "it is not UTF-8 text"));
    const int crlf = body.count("\r\n");
    const int kinds =
        (crlf > 0 ? 1 : 0) + (body.count('\r') > crlf ? 1 : 0) + (body.count('\n') > crlf ? 1 : 0);
    if (kinds > 1)
        return Tr(QT_TRANSLATE_NOOP("DocumentFile", "it mixes different line ends"));
    return Tr(QT_TRANSLATE_NOOP("DocumentFile",
                                "it holds characters the editor would change, such as no-break "
                                "spaces or line separators"));
}

// Others lose nothing when the group may do no more than everyone may.
bool GroupGrantsMore(uint mode)
{
    return ((mode >> 3) & ~mode & 07) != 0;
}

// The temporary takes the replaced file's group, mode and ACL, so that a
// save does not lock out those who shared it. Its owner can only be kept by
// root; the group only by a member of it, and a save that would take rights
// from the group is refused.
QString KeepAccess(int fd, const QString& original, const FileIdentity& identity)
{
    if (::fchown(fd, identity.Owner(), identity.Group()) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), identity.Group()) != 0 &&
        GroupGrantsMore(identity.Mode()))
        return Tr(QT_TRANSLATE_NOOP("DocumentFile",
                                    "its group could not be kept (%1), which would lock others "
                                    "out"))
            .arg(SystemReason(errno));
    if (::fchmod(fd, identity.Mode()) != 0)
        return SystemReason(errno);
    const QByteArray name = QFile::encodeName(original);
    const ssize_t size = ::lgetxattr(name.constData(), AccessList, nullptr, 0);
    if (size <= 0)
        return QString();
    QByteArray list(static_cast<int>(size), '\0');
    const ssize_t read = ::lgetxattr(name.constData(), AccessList, list.data(), list.size());
    if (read < 0 ||
        ::fsetxattr(fd, AccessList, list.constData(), static_cast<size_t>(read), 0) != 0)
        return Tr(QT_TRANSLATE_NOOP("DocumentFile",
                                    "its access control list could not be kept (%1)"))
            .arg(SystemReason(errno));
    return QString();
}

} // namespace

DocumentFile::DocumentFile() = default;

DocumentFile DocumentFile::Read(const QString& path, qint64 maxSize)
{
    DocumentFile file;
    file.path = path;
    file.identity = FileIdentity::Of(path);
    const Descriptor fd(OpenForReading(path, file.identity));
    // A link is the user's choice; any other file must be the one just looked at.
    if (!file.identity.IsLink() && !file.identity.IsOpenIn(fd.Get()))
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile",
                                  "The document \"%1\" changed while it was opened."))
                 .arg(Native(path)));
    CheckRegularFile(path, fd.Get(), maxSize);
    const QByteArray bytes = ReadBounded(path, fd.Get(), maxSize);
    if (bytes.contains('\0'))
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" is not a text document."))
                 .arg(Native(path)));
    file.Decode(bytes);
    return file;
}

void DocumentFile::Decode(const QByteArray& bytes)
{
    byteOrderMark = bytes.startsWith(ByteOrderMark);
    const QByteArray body = byteOrderMark ? bytes.mid(ByteOrderMark.size()) : bytes;
    const QString decoded = QString::fromUtf8(body);
    ending = EndingOf(body);
    text = AsEditorHoldsIt(LineEndsAsLf(decoded, ending));
    // The proof is a save of the untouched text: whatever it would change
    // makes the document one to show only.
    if (Encode(text) != bytes)
        readOnlyReason = WhyNotFaithful(body, decoded);
}

const QString& DocumentFile::Text() const
{
    return text;
}

const QString& DocumentFile::ReadOnlyReason() const
{
    return readOnlyReason;
}

DocumentFile::LineEnding DocumentFile::Ending() const
{
    return ending;
}

bool DocumentFile::HasByteOrderMark() const
{
    return byteOrderMark;
}

QByteArray DocumentFile::Encode(const QString& editorText) const
{
    QString lines = editorText;
    if (ending == LineEnding::CrLf)
        lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    else if (ending == LineEnding::Cr)
        lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return (byteOrderMark ? ByteOrderMark : QByteArray()) + lines.toUtf8();
}

bool DocumentFile::MayReplace(const QString& target, const FileIdentity& now,
                              const Confirm& confirm) const
{
    const bool replaced =
        target == path && identity.Exists() && now.Exists() && !now.IsSameFile(identity);
    if (replaced &&
        !(confirm &&
          confirm(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" was replaced on disk "
                                                       "since it was opened. Overwrite it?"))
                      .arg(Native(target)))))
        return false;
    if (now.LinkCount() > 1 &&
        !(confirm && confirm(Tr(QT_TRANSLATE_NOOP("DocumentFile",
                                                  "The document \"%1\" has other names (hard "
                                                  "links). Saving makes it a file of its own and "
                                                  "the other names keep the old text. Save "
                                                  "anyway?"))
                                 .arg(Native(target)))))
        return false;
    return true;
}

bool DocumentFile::Save(const QString& target, const QString& editorText, const Confirm& confirm)
{
    const auto refuse = [&target](const QString& reason) {
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" was not saved: %2."))
                 .arg(Native(target), reason));
    };
    if (!readOnlyReason.isEmpty())
        refuse(readOnlyReason);
    const FileIdentity now = FileIdentity::Of(target);
    // A link is written through only when it is the one the user opened:
    // anyone who can write the folder could have planted it.
    if (now.IsLink() && !(target == path && identity.IsLink() && now.IsSameFile(identity)))
        refuse(Tr(QT_TRANSLATE_NOOP("DocumentFile", "it is now a link to another file")));
    if (now.Exists() && !now.IsLink() && !now.IsRegularFile())
        refuse(Tr(QT_TRANSLATE_NOOP("DocumentFile", "it is not a regular file")));
    if (!MayReplace(target, now, confirm))
        return false;
    const QString problem = AtomicFileWriter::Write(target, Encode(editorText), {}, [&](int fd) {
        if (!FileIdentity::Of(target).IsSameFile(now))
            return Tr(QT_TRANSLATE_NOOP("DocumentFile", "it changed while it was saved"));
        return now.Exists() && !now.IsLink() ? KeepAccess(fd, target, now) : QString();
    });
    if (!problem.isEmpty())
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentFile", "The document \"%1\" could not be saved: %2."))
                 .arg(Native(target), problem));
    path = target;
    identity = FileIdentity::Of(target);
    return true;
}

} // namespace HostKit
