#pragma once

#include "host/Kit/Documents/FileIdentity.h"
#include "host/Kit/HostKitExport.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace HostKit {

// A text document as it lies on disk, and the way back to the same bytes.
// Reading never blocks and takes only a bounded regular file; saving writes
// only to the file that was read (or asks), keeps its group, mode and ACL,
// and changes no byte the user did not edit.
class HOST_KIT_EXPORT DocumentFile
{
public:
    enum class LineEnding
    {
        Lf,
        CrLf,
        Cr,
    };
    // Asked before a save that needs the user's consent; true goes ahead.
    using Confirm = std::function<bool(const QString& question)>;

    // A document not yet on disk: LF line ends, no byte order mark.
    DocumentFile();

    // Throws Common::Exception with a message naming the file when it is not
    // a regular file, is larger than `maxSize`, holds NULs or cannot be read.
    static DocumentFile Read(const QString& path, qint64 maxSize);

    // As a Qt text editor holds it: LF line ends, no byte order mark.
    const QString& Text() const;
    // Empty when Text() saves back to exactly the bytes read; otherwise why
    // the document can only be shown.
    const QString& ReadOnlyReason() const;
    LineEnding Ending() const;
    bool HasByteOrderMark() const;
    // The bytes a save of `text` writes: the line ends and byte order mark
    // found when reading.
    QByteArray Encode(const QString& text) const;

    // Writes `text` to `path` in one step. Returns false when the user
    // declined; throws Common::Exception with a message naming the file when
    // the save is refused or fails, and the file is then untouched.
    bool Save(const QString& path, const QString& text, const Confirm& confirm);

private:
    void Decode(const QByteArray& bytes);
    bool MayReplace(const QString& target, const FileIdentity& now, const Confirm& confirm) const;

    QString text;
    QString readOnlyReason;
    LineEnding ending = LineEnding::Lf;
    bool byteOrderMark = false;
    // Where the document was read or last saved, and what lay there.
    QString path;
    FileIdentity identity;
};

} // namespace HostKit
