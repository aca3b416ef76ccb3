#include "AtomicFileWriter.h"

#include <QSaveFile>

namespace ReferenceHost {

QString AtomicFileWriter::Write(const QString& path, const QByteArray& bytes,
                                QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (permissions != QFileDevice::Permissions() && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return file.errorString();
    }
    // Qt 5's commit() reports success although the buffered bytes it flushes
    // on the way fail to reach the disk (a full disk, a file-size limit): so
    // everything is flushed and checked here, before the rename.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace ReferenceHost
