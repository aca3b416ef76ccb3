/*
 * Turns a small XML defaults file into a state object and hands it to a plug-in.
 * RestorePluginDefaults checks the name, joins it to the folder and sends the path down through
 * ReadDefaults, ParseDefaults and ReadMaxItems, which give back plain values. A fault found in the
 * file leaves through Fail as an exception that names the path. The plug-in is touched only after
 * the whole file has been accepted, so a rejected file changes nothing in it.
 */
#include "host/Application/PreferencesManager.h"

#include "host/Application/MemoryStateData.h"

#include "framework/IPlugin.h"
#include "framework/IState.h"
#include "host/Common/Exception.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <cstdint>

// The file format and its rules are in docs/preferences-defaults.md.

namespace HostServices {

namespace {

const QString RootElement = QStringLiteral("RecentorPluginPreferences");
const QString MaxItemsElement = QStringLiteral("maxHistoryItems");
const QString SupportedVersion = QStringLiteral("1");
const std::wstring MaxItemsKey = L"maxHistoryItems";
// Both bounds are themselves accepted: 1 and 10 pass, 0 and 11 are refused.
constexpr std::uint32_t LowestMaxItems = 1;
constexpr std::uint32_t HighestMaxItems = 10;
// A defaults file holds a few values; anything this large is not one.
constexpr qint64 LargestFile = qint64{64} * 1024;

struct Defaults
{
    // Zero lies outside the accepted range, so it only means "not read yet"; ParseDefaults never
    // returns it.
    std::uint32_t maxHistoryItems = 0;
};

[[noreturn]] void Fail(const QString& path, const QString& fault)
{
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    throw Common::Exception(
        QStringLiteral("The preferences file \"%1\" %2").arg(path, fault).toStdWString());
}

// The position the reader has reached, which after readElementText is the end of the element, not
// its start.
QString Where(const QXmlStreamReader& reader)
{
    return QStringLiteral("(line %1, column %2)")
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

// Accepts ASCII digits only. toUInt alone is more lenient and would take "+5".
bool IsDecimal(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::uint32_t ReadMaxItems(QXmlStreamReader& reader, const QString& path)
{
    // A child element inside this one is a reader error too, as readElementText refuses children
    // by default. The error test therefore comes before any use of the text.
    const QString text = reader.readElementText().trimmed();
    if (reader.hasError())
        Fail(path,
             QStringLiteral("is not well-formed: %1 %2").arg(reader.errorString(), Where(reader)));
    bool converted = false;
    const uint value = text.toUInt(&converted, 10);
    // Digits alone are not enough: 4294967296 passes IsDecimal but does not fit, so converted is
    // false. Leading zeros are fine, "007" being 7.
    if (!IsDecimal(text) || !converted)
        Fail(path, QStringLiteral("gives <%1> as \"%2\", which is not a whole number %3")
                       .arg(MaxItemsElement, text, Where(reader)));
    // The text is known to be digits by now, so the chained arg calls cannot meet a placeholder in
    // it.
    if (value < LowestMaxItems || value > HighestMaxItems)
        Fail(path, QStringLiteral("gives <%1> as %2, outside the range %3 to %4 %5")
                       .arg(MaxItemsElement, text)
                       .arg(LowestMaxItems)
                       .arg(HighestMaxItems)
                       .arg(Where(reader)));
    return value;
}

Defaults ParseDefaults(QXmlStreamReader& reader, const QString& path)
{
    if (!reader.readNextStartElement()) {
        if (reader.hasError())
            Fail(path, QStringLiteral("is not well-formed: %1 %2")
                           .arg(reader.errorString(), Where(reader)));
        Fail(path, QStringLiteral("holds no XML element"));
    }
    if (reader.name() != RootElement)
        Fail(path, QStringLiteral("has the root element <%1>, not <%2>")
                       .arg(reader.name().toString(), RootElement));
    // A missing attribute reads as empty text and is refused. Texts are compared, not numbers, so
    // "1.0" is refused as well.
    const QString version = reader.attributes().value(QStringLiteral("version")).toString();
    if (version != SupportedVersion)
        Fail(path, QStringLiteral("has version \"%1\"; only version %2 is understood")
                       .arg(version, SupportedVersion));

    Defaults defaults;
    bool maxItemsSeen = false;
    // The loop ends at the root's end tag and also on a reader error; the two are told apart by
    // the hasError test further down.
    while (reader.readNextStartElement()) {
        if (reader.name() != MaxItemsElement) {
            // Skips the element with all its content, so a maxHistoryItems nested inside an
            // unknown element does not count.
            reader.skipCurrentElement();
            continue;
        }
        // Neither of two values wins: the repeat is refused before its own value is read.
        if (maxItemsSeen)
            Fail(
                path,
                QStringLiteral("gives <%1> more than once %2").arg(MaxItemsElement, Where(reader)));
        maxItemsSeen = true;
        defaults.maxHistoryItems = ReadMaxItems(reader, path);
    }
    // Read to the end, so that damage after the root element is caught too.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        Fail(path,
             QStringLiteral("is not well-formed: %1 %2").arg(reader.errorString(), Where(reader)));
    // Comes after the error test, so that a file damaged ahead of the element is reported as
    // damaged, not as lacking it.
    if (!maxItemsSeen)
        Fail(path, QStringLiteral("has no <%1> element").arg(MaxItemsElement));
    return defaults;
}

Defaults ReadDefaults(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        Fail(path, QStringLiteral("does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        Fail(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    // Tested before the parser sees any content. A file of exactly 65536 bytes still passes.
    if (file.size() > LargestFile)
        Fail(path,
             QStringLiteral("is %1 bytes long, too large for a preferences file").arg(file.size()));
    // The reader pulls its data from the open file, so the file has to outlive it.
    QXmlStreamReader reader(&file);
    return ParseDefaults(reader, path);
}

// A bare name keeps the lookup inside the defaults folder.
bool IsBareFileName(const QString& name)
{
    // ".." is refused only as a whole name, so "a..b" passes. The backslash is refused on every
    // platform.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

PreferencesManager::PreferencesManager(QString defaultsFolder)
    : defaultsFolder(std::move(defaultsFolder))
{
}

PreferencesManager::~PreferencesManager() = default;

void PreferencesManager::RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin> plugin,
                                               const std::wstring& fileName)
{
    const QString name = QString::fromStdWString(fileName);
    if (!IsBareFileName(name))
        throw Common::Exception(L"\"" + fileName +
                                L"\" is not the name of a file in the preferences folder.");
    // The name must have been checked by now: filePath returns an absolute name unchanged, which
    // would leave the folder.
    const QString path = QDir(defaultsFolder).filePath(name);
    // The file is read before the plug-in is looked at: a broken file is the
    // fault the user has to hear about, whatever the plug-in.
    const Defaults defaults = ReadDefaults(path);

    // Casting a null plug-in gives null as well, so it ends in the same branch and is reported as
    // "(none)".
    const auto state = boost::dynamic_pointer_cast<Oru::IState>(plugin);
    if (!state) {
        const std::wstring id = plugin ? plugin->GetId() : std::wstring(L"(none)");
        throw Common::Exception(L"The plug-in " + id + L" keeps no state, so the defaults of \"" +
                                path.toStdWString() + L"\" cannot be restored into it.");
    }
    auto data = boost::make_shared<MemoryStateData>();
    data->SetInteger(MaxItemsKey, defaults.maxHistoryItems, true);
    state->RestoreState(data);
}

QString PreferencesManager::GetDefaultsFolder() const
{
    return defaultsFolder;
}

} // namespace HostServices
