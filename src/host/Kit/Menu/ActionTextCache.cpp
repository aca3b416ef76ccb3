#include "host/Kit/Menu/ActionTextCache.h"

#include "framework/QtStringConversion.h"

#include <QAction>
#include <QFontMetrics>

#include <cstddef>

namespace HostKit {

namespace {

// The extension, dot included, when the name has one worth keeping whole.
int ExtensionLength(const QString& name)
{
    constexpr int LongestKept = 16;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || name.size() - dot > LongestKept)
        return 0;
    return name.size() - dot;
}

// Where the name begins after the entry's number with its mnemonic
// ("&3 ", "1&0 "); 0 when the text has no such number.
int NameBegin(const QString& text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 2)
        return 0;
    int ampersands = 0;
    for (int at = 0; at < blank; ++at) {
        if (text[at] == QLatin1Char('&'))
            ++ampersands;
        else if (!text[at].isDigit())
            return 0;
    }
    return ampersands == 1 && text[blank - 1] != QLatin1Char('&') ? blank + 1 : 0;
}

// A tab would start the menu's shortcut column and a line break a second
// line: control characters are drawn as their visible symbols instead.
bool ShowControlsVisibly(QString& name)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    // Looked for first: changing a character in place copies the name.
    if (std::none_of(name.cbegin(), name.cend(), isControl))
        return false;
    for (QChar& c : name) {
        const char16_t unit = c.unicode();
        if (unit < 0x20)
            c = QChar(static_cast<char16_t>(0x2400 + unit));
        else if (unit == 0x7F)
            c = QChar(static_cast<char16_t>(0x2421));
    }
    return true;
}

// What QString::toHtmlEscaped writes for a character; none when it stays.
QLatin1String HtmlEscape(QChar c)
{
    switch (c.unicode()) {
    case u'<':
        return QLatin1String("&lt;");
    case u'>':
        return QLatin1String("&gt;");
    case u'&':
        return QLatin1String("&amp;");
    case u'"':
        return QLatin1String("&quot;");
    default:
        return QLatin1String();
    }
}

} // namespace

template <typename Cache> void ActionTextCache::MakeRoomIn(Cache& cache)
{
    if (cache.size() < Capacity)
        return;
    cache.clear();
    ++generation;
}

template <typename Value, typename Make>
const std::pair<const std::wstring, Value>&
ActionTextCache::Remembered(std::unordered_map<std::wstring, Value>& cache, const std::wstring& key,
                            Make make)
{
    const auto found = cache.find(key);
    if (found != cache.end())
        return *found;
    MakeRoomIn(cache);
    return *cache.emplace(key, make()).first;
}

template <typename Make>
const ActionTextCache::SharedText& ActionTextCache::Remembered(ByIdentity& cache,
                                                               const QString& key, Make make)
{
    const auto found = cache.find(key.constData());
    if (found != cache.end() && found->second.IsFor(key))
        return found->second;
    // The same data seen through a shorter or longer string is another text.
    if (found != cache.end()) {
        found->second = SharedText{key, make()};
        return found->second;
    }
    MakeRoomIn(cache);
    return cache.emplace(key.constData(), SharedText{key, make()}).first->second;
}

// The standard library's hash takes eight bytes a step, Qt's one character.
ActionTextCache::NameKey::NameKey(QStringView name)
    : name(name), hash(std::hash<std::u16string_view>()(
                      std::u16string_view(name.utf16(), static_cast<std::size_t>(name.size()))))
{
}

ActionTextCache::ActionTextCache(int menuTextWidth) : menuTextWidth(menuTextWidth) {}

QString ActionTextCache::RichToolTip(const QString& plain)
{
    // Qt decides per text whether a tool tip is markup; text that is always
    // markup, with the plain text escaped inside it, leaves nothing to guess.
    // (Qt::convertFromPlainText collapses runs of blanks in some versions.)
    const QLatin1String begin("<p style=\"white-space:pre\">");
    const QLatin1String end("</p>");
    // In the string's own size type, which Qt 6 widened.
    decltype(plain.size()) length = begin.size() + plain.size() + end.size();
    for (const QChar c : plain) {
        if (const auto escaped = HtmlEscape(c).size())
            length += escaped - 1;
    }
    // Escaped straight into the tip, in runs: one allocation for the whole.
    QString rich;
    rich.reserve(length);
    rich += begin;
    int run = 0;
    for (int at = 0; at < plain.size(); ++at) {
        const QLatin1String escape = HtmlEscape(plain[at]);
        if (escape.isEmpty())
            continue;
        rich.append(plain.constData() + run, at - run);
        rich += escape;
        run = at + 1;
    }
    rich.append(plain.constData() + run, plain.size() - run);
    rich += end;
    return rich;
}

const ActionTextCache::MenuTextEntry& ActionTextCache::MenuText(const std::wstring& text,
                                                                const QAction& action)
{
    return Remembered(menuTexts, text, [&] { return Elided(Oru::ToQString(text), action); });
}

const ActionTextCache::TipsEntry& ActionTextCache::TipsFor(const std::wstring& path)
{
    return Remembered(tips, path, [&] {
        const QString plain = Oru::ToQString(path);
        return Tips{plain, RichToolTip(plain)};
    });
}

QString ActionTextCache::MenuText(const QString& text, const QAction& action)
{
    return ElidedOrNull(text, action);
}

const ActionTextCache::SharedText& ActionTextCache::RichToolTipFor(const QString& plain)
{
    return Remembered(sharedRichTips, plain, [&] { return RichToolTip(plain); });
}

QString ActionTextCache::Elided(const QString& text, const QAction& action)
{
    const QString shown = ElidedOrNull(text, action);
    return shown.isNull() ? text : shown;
}

// The font is only asked for when a name is new: copying it costs more than
// finding a remembered name.
QString ActionTextCache::ElidedOrNull(const QString& text, const QAction& action)
{
    // The "&N " prefix is the entry's number and mnemonic: never elided.
    const int nameBegin = NameBegin(text);
    // Found as written and in place: only a new name gets its own copy.
    const QStringView name = QStringView(text).mid(nameBegin);
    auto found = shownNames.find(NameKey(name));
    if (found == shownNames.end()) {
        if (shownNames.size() >= Capacity)
            shownNames.clear();
        const QString kept = name.toString();
        // Measured and cut as shown: "&&" is one ampersand on screen, and a
        // cut between the two would leave a mnemonic marker.
        QString onScreen = kept;
        onScreen.replace(QLatin1String("&&"), QLatin1String("&"));
        KnownName known{kept, ElidedName(onScreen, action.font())};
        found = shownNames.emplace(NameKey(known.name), std::move(known)).first;
    }
    const ShownName& shown = found->second.shown;
    return shown.whole ? QString() : text.left(nameBegin) + shown.elided;
}

ActionTextCache::ShownName ActionTextCache::ElidedName(const QString& name, const QFont& font) const
{
    QString visible = name;
    const bool changed = ShowControlsVisibly(visible);
    const QFontMetrics metrics(font);
    const int limit = metrics.averageCharWidth() * menuTextWidth;
    QString shown = visible;
    if (metrics.horizontalAdvance(visible) > limit) {
        const QString extension = visible.right(ExtensionLength(visible));
        const QString stem = visible.left(visible.size() - extension.size());
        shown = metrics.elidedText(stem, Qt::ElideMiddle,
                                   limit - metrics.horizontalAdvance(extension)) +
                extension;
    } else if (!changed) {
        return {};
    }
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return {false, shown};
}

} // namespace HostKit
