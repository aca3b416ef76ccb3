#pragma once

#include <QByteArray>
#include <QString>

namespace ReferenceHost {

class StateData;

// The application state on disk: a small JSON document
//   {"format": "recentor-host-state", "version": 1,
//    "values": {"<key>": {"integer": 7} | {"strings": ["...", ...]}, ...}}
// written atomically and readable by its owner only, since it lists the
// user's recent documents.
class StateFile
{
public:
    static constexpr int Version = 1;

    explicit StateFile(QString path);

    // <configuration folder>/state.json
    static QString DefaultPath();
    const QString& GetPath() const;

    // Fills `data` from the file. A missing file is an empty state. A file
    // that cannot be read or understood is renamed aside, never overwritten,
    // and the returned text tells the user what happened; `data` stays empty.
    QString Load(StateData& data);
    // Returns an empty string on success, otherwise what went wrong. Refuses
    // to write when a bad file could not be moved out of the way.
    QString Save(const StateData& data);

    static QByteArray Serialise(const StateData& data);
    // Returns an empty string on success, otherwise why the text is no state.
    static QString Parse(const QByteArray& text, StateData& data);

private:
    QString SetAside(const QString& reason);

    QString path;
    bool mayWrite = true;
};

} // namespace ReferenceHost
