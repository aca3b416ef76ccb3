/*
 * Keeps keyed integers and string lists in one JSON file that several processes may change. Load
 * and Refresh pass the bytes from Read through Parse; Update takes the lock, reads again, lets the
 * caller merge, and replaces the file only if the text differs. The folder descriptor and the name
 * are usable only after Attach has opened the folder. Two fields carry state between calls: the
 * bytes last read or written, which reveal another writer's change, and a refusal text, which once
 * set stops later saves for the life of the object.
 */
#include "host/Kit/State/StateFile.h"

#include "host/Application/MemoryStateData.h"
#include "host/Kit/State/AtomicFileWriter.h"
#include "host/Kit/State/PathTrust.h"
#include "host/Kit/State/StateLock.h"
#include "host/Persistence/HistoryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <variant>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostKit {

namespace {

const QLatin1String FormatName("recentor-host-state");
const QLatin1String FormatKey("format");
const QLatin1String VersionKey("version");
const QLatin1String ValuesKey("values");
const QLatin1String IntegerKey("integer");
const QLatin1String StringsKey("strings");
const wchar_t* const MaxItemsKey = L"maxHistoryItems";
const wchar_t* const ItemsKey = L"MRUHistoryItems";

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    // The context has to equal the one given to QT_TRANSLATE_NOOP, or the lookup falls back to the
    // source text.
    return QCoreApplication::translate("StateFile", text);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString SystemError()
{
    // Depends on errno, so call it before another system or library call can overwrite the value.
    return QString::fromLocal8Bit(std::strerror(errno));
}

using Value = std::variant<std::uint32_t, std::vector<std::wstring>>;
using Values = std::map<std::wstring, Value>;

// The kinds of value the known keys hold; a key of another kind is damage.
bool HoldsExpectedKind(const std::wstring& key, const Value& value)
{
    // Repair calls std::get on the two known keys without a check of its own, and that throws on
    // the other kind, so a mismatch has to be rejected here first.
    if (key == MaxItemsKey)
        return std::holds_alternative<std::uint32_t>(value);
    if (key == ItemsKey)
        return std::holds_alternative<std::vector<std::wstring>>(value);
    // Other keys pass with either kind, so they survive being read and written back.
    return true;
}

QJsonObject ToJson(const Value& value)
{
    QJsonObject object;
    if (const auto* number = std::get_if<std::uint32_t>(&value)) {
        // A double holds every 32-bit unsigned value exactly, so 4294967295 is read back
        // unchanged.
        object.insert(IntegerKey, static_cast<double>(*number));
    } else {
        QJsonArray strings;
        for (const std::wstring& text : std::get<std::vector<std::wstring>>(value))
            strings.append(QString::fromStdWString(text));
        // An empty list is still written as an array, so it is read back as an empty list and not
        // as a malformed value.
        object.insert(StringsKey, strings);
    }
    return object;
}

bool FromJson(const QJsonValue& json, Value& value)
{
    const QJsonObject object = json.toObject();
    // toObject() gives an empty object for any other kind of value. Requiring exactly one member
    // rejects a value that has both an integer and strings, or one with an extra member.
    if (!json.isObject() || object.size() != 1)
        return false;
    if (object.contains(IntegerKey)) {
        const QJsonValue number = object.value(IntegerKey);
        const double d = number.toDouble(-1);
        // The range is checked before the cast, because converting an out-of-range double to an
        // integer is undefined. 7 passes; 7.5 fails the floor test; -1 and 4294967296 fail the
        // range.
        if (!number.isDouble() || d < 0 || d > std::numeric_limits<std::uint32_t>::max() ||
            std::floor(d) != d)
            return false;
        value = static_cast<std::uint32_t>(d);
        return true;
    }
    // If the key is absent this is an undefined value, which the array test below rejects too.
    const QJsonValue strings = object.value(StringsKey);
    if (!strings.isArray())
        return false;
    // Filled apart from `value`, so one entry that is not a string fails the whole list and leaves
    // `value` untouched.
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

// Repairs what leaves the rest of the state usable: a maximum of 0 (which
// would switch the history off for good) and entries no local path could
// produce.
void Repair(Values& values, QStringList& notes)
{
    const auto maximum = values.find(MaxItemsKey);
    if (maximum != values.end() && std::get<std::uint32_t>(maximum->second) == 0) {
        maximum->second = Persistence::HistoryStore::DefaultMaxHistoryItems;
        notes << Tr(QT_TRANSLATE_NOOP(
                        "StateFile",
                        "it keeps at most 0 recent documents, which no setting allows; "
                        "the default of %1 is used"))
                     .arg(Persistence::HistoryStore::DefaultMaxHistoryItems);
    }
    const auto items = values.find(ItemsKey);
    if (items == values.end())
        return;
    auto& list = std::get<std::vector<std::wstring>>(items->second);
    const auto tooLong = [](const std::wstring& entry) {
        // The limit is 3 * 4096 + 16 = 12304 characters; an entry of exactly that length stays.
        return entry.size() > static_cast<std::size_t>(StateFile::MaxEntryLength);
    };
    // Counted before the erase, since the note needs the number and a list without such entries
    // needs no change.
    const auto dropped = std::count_if(list.begin(), list.end(), tooLong);
    if (dropped == 0)
        return;
    list.erase(std::remove_if(list.begin(), list.end(), tooLong), list.end());
    // Calls translate() directly because %n is filled from the count argument, which also selects
    // the plural form.
    notes << QCoreApplication::translate(
        "StateFile", "%n recent document entries longer than any local path were dropped", nullptr,
        static_cast<int>(dropped));
}

} // namespace

// The result of one attempt to read. `bytes` has meaning only with Read, `reason` only with
// Damaged or Unsafe. Take acts on the outcome: Missing is an empty state, Damaged is moved aside,
// and Unsafe leaves the file where it is and ends saving.
struct StateFile::Reading
{
    enum class Outcome
    {
        Missing,
        Read,
        Damaged,
        Unsafe,
    };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    QString reason;

    static Reading Of(Outcome outcome, QString reason)
    {
        Reading reading;
        reading.outcome = outcome;
        reading.reason = std::move(reason);
        return reading;
    }
};

// Touches no disk; the folder stays closed until the first Attach that finds it.
StateFile::StateFile(QString path) : path(std::move(path)) {}

QString StateFile::DefaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // A relative XDG_CONFIG_HOME is invalid and to be ignored (XDG Base
    // Directory); Qt 5 would put the state under the working folder.
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME set to "conf" and Qt answering "conf/app", mid(4) leaves "/app" and the
    // result is "/.config/app" under the home folder. The startsWith test leaves the answer alone
    // when Qt did not build it from the variable.
    if (!base.isEmpty() && QDir::isRelativePath(base) && folder.startsWith(base))
        folder = QDir::homePath() + QLatin1String("/.config") + folder.mid(base.size());
    return folder + QLatin1String("/state.json");
}

const QString& StateFile::GetPath() const
{
    return path;
}

QString StateFile::GetResolvedPath() const
{
    // Once the folder is open, the answer comes from the held folder and name, so a link changed
    // later does not alter it. Before that it is worked out from the disk at each call.
    return folder.IsOpen() ? folder.PathOf(name) : Target();
}

// One lock for one file: two paths to it, through a link or not, share it.
QString StateFile::GetLockPath() const
{
    return GetResolvedPath() + QLatin1String(".lock");
}

bool StateFile::IsWritable() const
{
    return refusal.isEmpty();
}

QByteArray StateFile::Serialise(const HostServices::MemoryStateData& data)
{
    QJsonObject values;
    // QJsonObject keeps its keys sorted, so equal states give equal bytes whatever the insertion
    // order. Update relies on this when it compares texts to avoid a write.
    for (const auto& entry : data.GetStringLists())
        values.insert(QString::fromStdWString(entry.first), ToJson(entry.second));
    for (const auto& entry : data.GetIntegers())
        values.insert(QString::fromStdWString(entry.first), ToJson(entry.second));
    QJsonObject root;
    root.insert(FormatKey, FormatName);
    root.insert(VersionKey, Version);
    root.insert(ValuesKey, values);
    // Compact: unknown keys are kept, and indenting them could take the file
    // past the size a start reads.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Works on memory alone. `data` and `notes` are changed only after every check has passed, so a
// failure leaves the caller's objects as they were.
QString StateFile::Parse(const QByteArray& text, HostServices::MemoryStateData& data,
                         QStringList* notes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (document.isNull())
        return Tr(QT_TRANSLATE_NOOP("StateFile", "it is not valid JSON (%1 at offset %2)"))
            .arg(error.errorString())
            .arg(error.offset);
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(FormatKey).toString() != FormatName)
        return Tr(QT_TRANSLATE_NOOP("StateFile", "it is not a state file of this application"));
    // A version that is missing or not a whole number becomes -1 and is rejected; so is the string
    // "1", since toInt() does not convert text.
    const int version = root.value(VersionKey).toInt(-1);
    if (version != Version)
        return Tr(QT_TRANSLATE_NOOP("StateFile",
                                    "it has format version %1, this application reads version %2"))
            .arg(version)
            .arg(Version);
    const QJsonValue valuesJson = root.value(ValuesKey);
    if (!valuesJson.isObject())
        return Tr(QT_TRANSLATE_NOOP("StateFile", "it holds no values"));
    Values values;
    const QJsonObject valuesObject = valuesJson.toObject();
    for (auto it = valuesObject.begin(); it != valuesObject.end(); ++it) {
        Value value;
        const std::wstring key = it.key().toStdWString();
        if (!FromJson(it.value(), value) || !HoldsExpectedKind(key, value))
            return Tr(QT_TRANSLATE_NOOP("StateFile", "the value of \"%1\" is malformed"))
                .arg(it.key());
        values.emplace(key, std::move(value));
    }
    QStringList repairs;
    // Has to follow the loop above, which has made sure that the known keys hold the kinds Repair
    // takes for granted.
    Repair(values, repairs);
    if (notes)
        *notes << repairs;
    data = HostServices::MemoryStateData();
    for (const auto& entry : values) {
        if (const auto* number = std::get_if<std::uint32_t>(&entry.second))
            data.SetInteger(entry.first, *number, true);
        else
            data.SetStringList(entry.first, std::get<std::vector<std::wstring>>(entry.second),
                               true);
    }
    return QString();
}

// The file the path names now: a link is followed to a regular file only;
// any other link is itself what is read (and so set aside), never what it names.
QString StateFile::Target() const
{
    const QFileInfo info(path);
    // isFile() looks through the link, so a dangling link or a link to a folder keeps its own
    // path. If /a/state.json links to the regular file /b/real.json, the result is /b/real.json,
    // with links in the folders resolved as well.
    if (!info.isSymLink() || !info.isFile())
        return info.absoluteFilePath();
    return info.canonicalFilePath();
}

// Opens the folder of the file once it exists and is safe; empty with the
// folder still closed when there is no folder yet.
QString StateFile::Attach()
{
    // The first success fixes folder and name for the life of the object. Later calls cost nothing
    // and cannot end up in another folder.
    if (folder.IsOpen())
        return QString();
    const QFileInfo info(path);
    const QFileInfo target(Target());
    const bool followed = target.absoluteFilePath() != info.absoluteFilePath();
    if (followed) {
        // The folder that holds the link is judged as well as the one it leads to, since whoever
        // can write there can point the link elsewhere.
        QString problem = PathTrust::FolderProblem(info.absolutePath());
        if (!problem.isEmpty())
            return problem;
    }
    OpenFolder opened(target.absolutePath());
    // A missing folder also gives an empty text, so callers have to test folder.IsOpen() as well
    // before they use the descriptor.
    if (!opened.IsOpen())
        return errno == ENOENT
                   ? QString()
                   : Tr(QT_TRANSLATE_NOOP("StateFile", "the folder %1 cannot be examined (%2)"))
                         .arg(Native(target.absolutePath()), SystemError());
    // The check is made on the opened folder, not on its path, so what is judged is what later
    // calls use, even if the path is renamed in between.
    const QString problem = PathTrust::OpenFolderProblem(opened);
    if (!problem.isEmpty())
        return followed ? Tr(QT_TRANSLATE_NOOP("StateFile", "it is a link to %1, and %2"))
                              .arg(Native(target.absoluteFilePath()), problem)
                        : problem;
    // Reached only by a folder that passed the check; after a problem the member stays closed and
    // the next call tries again.
    folder = std::move(opened);
    name = target.fileName();
    return QString();
}

// Reads without ever blocking or following a link out of the user's
// folders: only a regular file of this user, of a bounded size.
StateFile::Reading StateFile::Read()
{
    using Outcome = Reading::Outcome;
    QString problem = Attach();
    if (!problem.isEmpty())
        return Reading::Of(Outcome::Unsafe, problem);
    // Without a folder there can be no file, so this is the Missing outcome.
    if (!folder.IsOpen())
        return Reading();
    const QByteArray entry = QFile::encodeName(name);
    struct stat status
    {
    };
    // The link itself is examined, not what it names. Since a link is not a regular file, it skips
    // the ownership test below and fails at the open, which makes it Damaged.
    if (::fstatat(folder.Descriptor(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT
                   ? Reading()
                   : Reading::Of(Outcome::Damaged,
                                 Tr(QT_TRANSLATE_NOOP("StateFile", "it cannot be examined (%1)"))
                                     .arg(SystemError()));
    // Judged before opening: another user's file may be one this user
    // cannot even read, which is no reason to replace it.
    if (S_ISREG(status.st_mode) && !(problem = PathTrust::FileProblem(path, status)).isEmpty())
        return Reading::Of(Outcome::Unsafe, problem);
    // O_NOFOLLOW fails on a link, even one put there after the check above. O_NONBLOCK keeps a
    // FIFO without a writer from hanging the start, and O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    const int fd = ::openat(folder.Descriptor(), entry.constData(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    // ENOENT here means that the file vanished after fstatat, which counts as missing, not
    // damaged.
    if (fd < 0)
        return errno == ENOENT
                   ? Reading()
                   : Reading::Of(Outcome::Damaged,
                                 Tr(QT_TRANSLATE_NOOP("StateFile", "it cannot be read (%1)"))
                                     .arg(SystemError()));
    // From here on failures are stored in `reading` instead of returned at once, so that every
    // branch reaches the close.
    Reading reading;
    // The name may have been given to another file since the first check, so type and owner are
    // tested again on the descriptor that is read.
    if (::fstat(fd, &status) != 0) {
        reading = Reading::Of(
            Outcome::Damaged,
            Tr(QT_TRANSLATE_NOOP("StateFile", "it cannot be read (%1)")).arg(SystemError()));
    } else if (!S_ISREG(status.st_mode)) {
        reading = Reading::Of(Outcome::Damaged,
                              Tr(QT_TRANSLATE_NOOP("StateFile", "it is not a regular file")));
    } else if (!(problem = PathTrust::FileProblem(path, status)).isEmpty()) {
        reading = Reading::Of(Outcome::Unsafe, problem);
    } else if (status.st_size > MaxSize) {
        // Refused before any buffer is allocated. The limit also keeps the size within an int for
        // the resize below.
        reading = Reading::Of(
            Outcome::Damaged,
            Tr(QT_TRANSLATE_NOOP("StateFile", "it is larger than %1 MB, far more than any "
                                              "saved state"))
                .arg(MaxSize / (qint64{1024} * 1024)));
    } else {
        reading.outcome = Outcome::Read;
        // One byte more than the reported size makes growth visible: a 100-byte file gets 101
        // bytes of room, and filling all 101 means that it grew.
        reading.bytes.resize(static_cast<int>(status.st_size) + 1);
        qint64 total = 0;
        ssize_t count = 0;
        // read() may return less than was asked for, so it is repeated until the buffer is full,
        // the file ends (0) or an error occurs (-1).
        while (total < reading.bytes.size() &&
               (count = ::read(fd, reading.bytes.data() + total,
                               static_cast<size_t>(reading.bytes.size() - total))) > 0)
            total += count;
        // An error discards the bytes read so far. A file that shrank is no error here: the buffer
        // is cut to what was read, and Parse decides whether that is still a state.
        if (count < 0)
            reading = Reading::Of(
                Outcome::Damaged,
                Tr(QT_TRANSLATE_NOOP("StateFile", "it cannot be read (%1)")).arg(SystemError()));
        else if (total > status.st_size)
            reading = Reading::Of(Outcome::Damaged,
                                  Tr(QT_TRANSLATE_NOOP("StateFile", "it grew while it was read")));
        else
            reading.bytes.truncate(static_cast<int>(total));
    }
    ::close(fd);
    return reading;
}

// Turns a reading into a state, with the side effects that go with it: a damaged file is renamed,
// an unsafe one ends saving.
QString StateFile::Take(const Reading& reading, HostServices::MemoryStateData& data, bool atLoad)
{
    data = HostServices::MemoryStateData();
    // Emptied first, so that after every outcome but a successful parse `known` is empty. Update
    // reads that as no state from another instance.
    known.clear();
    switch (reading.outcome) {
    case Reading::Outcome::Missing:
        return QString();
    case Reading::Outcome::Unsafe:
        return Refuse(reading.reason);
    case Reading::Outcome::Damaged:
        return SetAside(reading.reason, atLoad);
    case Reading::Outcome::Read:
        break;
    }
    HostServices::MemoryStateData parsed;
    QStringList notes;
    const QString problem = Parse(reading.bytes, parsed, &notes);
    // Readable bytes that are no valid state are treated like a damaged file.
    if (!problem.isEmpty())
        return SetAside(problem, atLoad);
    data = parsed;
    // The bytes as read, not as repaired. The repaired state serialises differently, so the next
    // Update sees a difference and writes it.
    known = reading.bytes;
    if (notes.isEmpty() || !atLoad)
        return QString();
    return Tr(QT_TRANSLATE_NOOP(
                  "StateFile",
                  "The saved application state in %1 was damaged: %2. The rest of it is used."))
        .arg(Native(path), notes.join(QLatin1String("; ")));
}

QString StateFile::Load(HostServices::MemoryStateData& data)
{
    return Take(Read(), data, true);
}

// Takes no lock and changes nothing on disk. A file that is missing, damaged or unsafe leaves
// `data` and `known` alone; renaming or refusing it is left to Load and Update.
bool StateFile::Refresh(HostServices::MemoryStateData& data)
{
    if (!IsWritable())
        return false;
    const Reading reading = Read();
    // The whole content is compared, so a rewrite with the same bytes is no change, whatever its
    // timestamp.
    if (reading.outcome != Reading::Outcome::Read || reading.bytes == known)
        return false;
    HostServices::MemoryStateData parsed;
    if (!Parse(reading.bytes, parsed).isEmpty())
        return false;
    data = parsed;
    known = reading.bytes;
    return true;
}

QString StateFile::Refuse(const QString& reason)
{
    // Storing the text makes IsWritable() false from now on, and Update returns the same text at
    // each later attempt.
    refusal =
        Tr(QT_TRANSLATE_NOOP(
               "StateFile",
               "The application state in %1 is not used, and nothing is saved in this "
               "session, because %2. Make the folder and the file belong to you and writable "
               "by you only (for example with chmod go-w), then start the application again."))
            .arg(Native(path), reason);
    return refusal;
}

QString StateFile::SetAside(const QString& reason, bool atLoad)
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmss"));
    const QString base = name + QLatin1String(".bad-") + stamp;
    QString aside = base;
    struct stat status
    {
    };
    // renameat() would replace an existing file, so a free name is looked for first. Within the
    // same second the names end in the stamp, then in -1, -2 and so on.
    for (int n = 1; ::fstatat(folder.Descriptor(), QFile::encodeName(aside).constData(), &status,
                              AT_SYMLINK_NOFOLLOW) == 0;
         ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    // rename() moves a link or a special file itself, never what it names.
    if (::renameat(folder.Descriptor(), QFile::encodeName(name).constData(), folder.Descriptor(),
                   QFile::encodeName(aside).constData()) == 0) {
        // Only marked here and translated below, once the path, the reason and the new name can be
        // filled in.
        const char* const kept =
            atLoad ? QT_TRANSLATE_NOOP("StateFile",
                                       "The saved application state in %1 could not be used: %2. "
                                       "It was kept as %3. The application starts with an empty "
                                       "history.")
                   : QT_TRANSLATE_NOOP("StateFile",
                                       "The saved application state in %1 could not be used: %2. "
                                       "It was kept as %3, and the history shown now is saved in "
                                       "its place.");
        return Tr(kept).arg(Native(path), reason, Native(folder.PathOf(aside)));
    }
    // The file is still in place and a save would overwrite it, so saving ends. This text is for
    // later saves; the one returned below also gives the reason.
    refusal = Tr(QT_TRANSLATE_NOOP(
                     "StateFile",
                     "The application state is not saved: %1 holds an earlier state that could "
                     "not be read or moved aside."))
                  .arg(Native(path));
    return Tr(QT_TRANSLATE_NOOP(
                  "StateFile",
                  "The saved application state in %1 could not be used: %2. It could not be moved "
                  "aside either, so it is left as it is and nothing will be saved in this "
                  "session."))
        .arg(Native(path), reason);
}

QString StateFile::Update(const Merge& merge)
{
    if (!IsWritable())
        return refusal;
    QString problem = Attach();
    // No folder yet, as on a first start: it is created, then attached again so that it is opened
    // and checked like an existing one.
    if (problem.isEmpty() && !folder.IsOpen()) {
        problem = PathTrust::MakePrivateFolder(QFileInfo(Target()).absolutePath());
        // A folder that cannot be made, like a lock not obtained below, fails only this save; the
        // next call tries again. A problem from Attach refuses the whole session.
        if (!problem.isEmpty())
            return Tr(QT_TRANSLATE_NOOP("StateFile",
                                        "The application state could not be saved to %1: %2."))
                .arg(Native(path), problem);
        problem = Attach();
    }
    if (!problem.isEmpty())
        return Refuse(problem);
    // Lives until the method returns, so reading, merging and writing happen under one lock. The
    // last argument only names the lock file in messages.
    StateLock lock(folder.Descriptor(), name + QLatin1String(".lock"), GetLockPath());
    const QString lockProblem = lock.Acquire(LockTimeoutMs);
    if (!lockProblem.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("StateFile",
                                    "The application state could not be saved to %1: %2."))
            .arg(Native(path), lockProblem);
    // Read after the lock is taken, so that a save another instance has just finished is merged
    // and not lost.
    const Reading reading = Read();
    if (reading.outcome == Reading::Outcome::Unsafe)
        return Refuse(reading.reason);
    // Kept before Take replaces `known`. If this object last saw A and the file now holds B,
    // `changed` becomes true; if the file is gone, `known` is empty and it stays false.
    const QByteArray before = known;
    HostServices::MemoryStateData current;
    // Repairs were told at load; the repaired state is what gets written.
    QString notice = Take(reading, current, false);
    // Only a state another instance saved is taken in: a file deleted or
    // damaged meanwhile holds no list, and this instance's is written again.
    const bool changed = !known.isEmpty() && known != before;
    // Take may have just failed to move a damaged file aside; writing now would destroy it.
    if (!IsWritable())
        return notice;
    merge(current, changed);
    const QByteArray text = Serialise(current);
    // Nothing to write, and Take has already stored these bytes in `known`.
    if (reading.outcome == Reading::Outcome::Read && text == reading.bytes)
        return notice;
    // A file the next start would set aside is never written.
    problem = text.size() > MaxSize
                  ? Tr(QT_TRANSLATE_NOOP("StateFile",
                                         "it would be larger than %1 MB, more than a start reads"))
                        .arg(MaxSize / (qint64{1024} * 1024))
                  : AtomicFileWriter::WriteIn(folder, name, text,
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // `known` still describes the file as it was read, so a later Update compares against the
    // right content.
    if (!problem.isEmpty())
        return Tr(QT_TRANSLATE_NOOP(
                      "StateFile",
                      "The application state could not be saved to %1: %2. The state saved there "
                      "before is kept."))
            .arg(Native(path), problem);
    // Remembers the object's own write, so that Refresh and the next Update do not take it for a
    // change by another instance.
    known = text;
    // Not empty if a damaged file was moved aside on the way, although the new state has been
    // written.
    return notice;
}

QString StateFile::Save(const HostServices::MemoryStateData& data)
{
    // The merge ignores what the file holds, so changes by other instances are overwritten. The
    // lock, the checks and the moving aside of damage still apply.
    return Update([&data](HostServices::MemoryStateData& current, bool) { current = data; });
}

int StateFile::RemoveStaleTemporaries()
{
    // A problem from Attach only ends the cleanup here; it does not set the refusal, which is left
    // to Load or Update.
    if (!IsWritable() || !Attach().isEmpty() || !folder.IsOpen())
        return 0;
    // Writers hold the lock while their temporary exists: one found while
    // this object holds it was left by a writer that was killed.
    // Not waited for: while another instance saves, the next start cleans up.
    StateLock lock(folder.Descriptor(), name + QLatin1String(".lock"), GetLockPath());
    if (!lock.Acquire(0).isEmpty())
        return 0;
    // fdopendir() takes over the descriptor and closedir() closes it, so the folder is opened anew
    // through "."; handing over the held descriptor would close it for later calls.
    DIR* entries =
        ::fdopendir(::openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!entries)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        // The name is decoded as Qt decodes file names, to compare it with `name`; the entry's raw
        // bytes are used for the system calls.
        if (!AtomicFileWriter::IsTemporaryOf(QFile::decodeName(entry->d_name), name))
            continue;
        struct stat status
        {
        };
        // Only a regular file of the effective user is deleted; a link or folder with a matching
        // name stays. One that cannot be deleted is not counted.
        if (::fstatat(folder.Descriptor(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            ::unlinkat(folder.Descriptor(), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

} // namespace HostKit
