#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Kit/State/OpenFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace HostServices {
class MemoryStateData;
}

namespace HostKit {

// The application state on disk: a small JSON document
//   {"format": "recentor-host-state", "version": 1,
//    "values": {"<key>": {"integer": 7} | {"strings": ["...", ...]}, ...}}
// written atomically and readable by its owner only, since it lists the
// user's recent documents. Several instances share it: each update is made
// under a lock file beside it, on the file as it is at that moment. The
// file is the one the path names when its folder is first found (a link
// followed); that folder is then held open and everything is done in it.
class HOST_KIT_EXPORT StateFile
{
public:
    static constexpr int Version = 1;
    // Ten entries of the longest local path fit many times.
    static constexpr qint64 MaxSize = qint64{4} * 1024 * 1024;
    // A file URI of the longest local path with every byte percent-encoded.
    static constexpr int MaxEntryLength = 3 * 4096 + 16;
    static constexpr int LockTimeoutMs = 5000;

    explicit StateFile(QString path);

    // <configuration folder>/state.json
    static QString DefaultPath();
    const QString& GetPath() const;
    // Where the file really is: the path with a link followed.
    QString GetResolvedPath() const;
    QString GetLockPath() const;

    // Fills `data` from the file. A missing file is an empty state. A file
    // that cannot be read or understood is renamed aside, never overwritten,
    // and the returned text tells the user what happened; `data` stays empty.
    // A file or folder that others may change is not read, and nothing is
    // saved to it afterwards.
    QString Load(HostServices::MemoryStateData& data);
    // Reads the file again if it changed since it was last read or written;
    // true when `data` now holds its new content.
    bool Refresh(HostServices::MemoryStateData& data);

    // Under the lock: reads the file as it is now and hands it to `merge`
    // (with whether it changed since this object last read or wrote it),
    // which turns it into what is to be saved; writes that unless it is what
    // the file holds. Returns an empty string on success, otherwise what went
    // wrong; the file then keeps its earlier content.
    using Merge = std::function<void(HostServices::MemoryStateData& current, bool changed)>;
    QString Update(const Merge& merge);
    // Writes `data` as it is (under the lock).
    QString Save(const HostServices::MemoryStateData& data);
    // False once the file was found unsafe or could not be set aside.
    bool IsWritable() const;

    // Removes the temporary copies that a killed writer left beside the
    // file, and nothing else; returns how many.
    int RemoveStaleTemporaries();

    static QByteArray Serialise(const HostServices::MemoryStateData& data);
    // Returns an empty string on success, otherwise why the text is no state.
    // Damage that leaves the rest usable is repaired and described in `notes`.
    static QString Parse(const QByteArray& text, HostServices::MemoryStateData& data,
                         QStringList* notes = nullptr);

private:
    struct Reading;
    QString Target() const;
    QString Attach();
    Reading Read();
    // At load the damage is told; at a save it was told at load already.
    QString Take(const Reading& reading, HostServices::MemoryStateData& data, bool atLoad);
    QString SetAside(const QString& reason, bool atLoad);
    QString Refuse(const QString& reason);

    QString path;
    OpenFolder folder;
    QString name;
    QString refusal;
    QByteArray known;
};

} // namespace HostKit
