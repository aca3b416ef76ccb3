/*
 * Converts the application state to JSON and back, and keeps it in one file. Load parses into a
 * scratch object and hands the values over only when all of them were understood; otherwise
 * SetAside renames the file or, if that fails, clears mayWrite, which makes later calls of Save
 * refuse. Load and Save therefore have to be called on the same object, with Load first. Serialise
 * and Parse work on bytes alone. Errors travel as translated text, and an empty string means
 * success.
 */
#include "StateFile.h"

#include "StateData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace ReferenceHost {

namespace {

const QLatin1String FormatName("recentor-host-state");
const QLatin1String FormatKey("format");
const QLatin1String VersionKey("version");
const QLatin1String ValuesKey("values");
const QLatin1String IntegerKey("integer");
const QLatin1String StringsKey("strings");

QString Tr(const char* text)
{
    return QCoreApplication::translate("StateFile", text);
}

QJsonObject ToJson(const StateData::Value& value)
{
    QJsonObject object;
    if (const auto* number = std::get_if<std::uint32_t>(&value)) {
        // A double holds each 32-bit unsigned value exactly, up to 4294967295, which does not fit
        // a 32-bit int.
        object.insert(IntegerKey, static_cast<double>(*number));
    } else {
        QJsonArray strings;
        for (const std::wstring& text : std::get<std::vector<std::wstring>>(value))
            strings.append(QString::fromStdWString(text));
        object.insert(StringsKey, strings);
    }
    return object;
}

// Accepts an object with exactly one member, so {"integer": 7, "strings": []} is rejected as
// ambiguous. `value` is assigned only on success.
bool FromJson(const QJsonValue& json, StateData::Value& value)
{
    const QJsonObject object = json.toObject();
    if (!json.isObject() || object.size() != 1)
        return false;
    if (object.contains(IntegerKey)) {
        const QJsonValue number = object.value(IntegerKey);
        // The range is checked before the cast, because converting an out-of-range double to an
        // integer is undefined. 7 passes; 7.5 fails the floor test, -3 the lower bound and
        // 4294967296 the upper one.
        const double d = number.toDouble(-1);
        if (!number.isDouble() || d < 0 || d > std::numeric_limits<std::uint32_t>::max() ||
            std::floor(d) != d)
            return false;
        value = static_cast<std::uint32_t>(d);
        return true;
    }
    // A single member under some other name ends up here too: the lookup gives an undefined value,
    // which is not an array.
    const QJsonValue strings = object.value(StringsKey);
    if (!strings.isArray())
        return false;
    std::vector<std::wstring> list;
    const QJsonArray array = strings.toArray();
    for (const auto& entry : array) {
        if (!entry.isString())
            return false;
        list.push_back(entry.toString().toStdWString());
    }
    value = std::move(list);
    return true;
}

} // namespace

StateFile::StateFile(QString path) : path(std::move(path)) {}

QString StateFile::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QLatin1String("/state.json");
}

const QString& StateFile::GetPath() const
{
    return path;
}

QByteArray StateFile::Serialise(const StateData& data)
{
    QJsonObject values;
    for (const auto& entry : data.GetValues())
        values.insert(QString::fromStdWString(entry.first), ToJson(entry.second));
    QJsonObject root;
    root.insert(FormatKey, FormatName);
    root.insert(VersionKey, Version);
    root.insert(ValuesKey, values);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString StateFile::Parse(const QByteArray& text, StateData& data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (document.isNull())
        return Tr("it is not valid JSON (%1 at offset %2)")
            .arg(error.errorString())
            .arg(error.offset);
    // For a top-level array object() is merely empty, so the test below also asks for isObject().
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(FormatKey).toString() != FormatName)
        return Tr("it is not a state file of this application");
    // A missing or non-integer version reads as -1 and is refused like any other mismatch; no
    // other version is converted.
    const int version = root.value(VersionKey).toInt(-1);
    if (version != Version)
        return Tr("it has format version %1, this application reads version %2")
            .arg(version)
            .arg(Version);
    const QJsonValue valuesJson = root.value(ValuesKey);
    if (!valuesJson.isObject())
        return Tr("it holds no values");
    // Collected locally, so one malformed entry rejects the whole text and leaves `data` as it
    // was.
    std::map<std::wstring, StateData::Value> values;
    const QJsonObject valuesObject = valuesJson.toObject();
    for (auto it = valuesObject.begin(); it != valuesObject.end(); ++it) {
        StateData::Value value;
        if (!FromJson(it.value(), value))
            return Tr("the value of \"%1\" is malformed").arg(it.key());
        values.emplace(it.key().toStdWString(), std::move(value));
    }
    data.SetValues(std::move(values));
    return QString();
}

QString StateFile::Load(StateData& data)
{
    // Cleared first, so that each early return below leaves the caller with an empty state and not
    // with old values.
    data.SetValues({});
    QFile file(path);
    // mayWrite stays true here, so the first Save creates the file.
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return SetAside(Tr("it cannot be read (%1)").arg(file.errorString()));
    const QByteArray text = file.readAll();
    // Closed before SetAside may rename it, since some platforms refuse to rename an open file.
    file.close();
    StateData parsed;
    const QString problem = Parse(text, parsed);
    if (!problem.isEmpty())
        return SetAside(problem);
    data.SetValues(parsed.GetValues());
    return QString();
}

QString StateFile::SetAside(const QString& reason)
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmss"));
    QString aside = path + QLatin1String(".bad-") + stamp;
    // The stamp is only exact to the second, so a second bad file within that second gets "-1"
    // appended, the next "-2". QFile::rename does not replace an existing file, so a taken name
    // would make it fail and block saving.
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QLatin1String(".bad-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(path, aside)) {
        return Tr("The saved application state in %1 could not be used: %2. It was kept as %3. "
                  "The application starts with an empty history.")
            .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(aside));
    }
    // Nothing sets this back, so saving stays off for the lifetime of this object.
    mayWrite = false;
    return Tr("The saved application state in %1 could not be used: %2. It could not be moved "
              "aside either, so it is left as it is and nothing will be saved in this session.")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString StateFile::Save(const StateData& data)
{
    if (!mayWrite)
        return Tr("The application state is not saved: %1 holds an earlier state that could "
                  "not be read or moved aside.")
            .arg(QDir::toNativeSeparators(path));
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // Permissions are narrowed only for a folder created here; one that already exists keeps its
    // own.
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return Tr("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder));
        // A folder made for the state is nobody else's business either.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    // The content goes to a temporary file that commit() moves over the old one. Until then the
    // previous state is intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Tr("The application state could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    // Set before any content is written, on the temporary file that
    // replaces the old one, so the history is never readable by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray text = Serialise(data);
    // After a short write commit() is not called, and the temporary file is discarded when `file`
    // is destroyed.
    if (file.write(text) != text.size() || !file.commit())
        return Tr("The application state could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}

} // namespace ReferenceHost
