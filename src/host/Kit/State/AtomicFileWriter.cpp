#include "host/Kit/State/AtomicFileWriter.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace HostKit {

QString AtomicFileWriter::Write(const QString& path, const QByteArray& bytes,
                                QFileDevice::Permissions permissions,
                                const std::function<QString(int descriptor)>& beforeReplace)
{
    QSaveFile file(path);
    errno = 0;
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
        // Qt 5 loses the reason of a failed flush ("Unknown error").
        const int error = errno;
        QString reason =
            error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (beforeReplace) {
        const QString refusal = beforeReplace(file.handle());
        if (!refusal.isEmpty()) {
            file.cancelWriting();
            return refusal;
        }
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace HostKit
