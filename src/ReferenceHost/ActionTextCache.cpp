#include "ActionTextCache.h"

#include <QFontMetrics>

namespace ReferenceHost {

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

template <typename Cache, typename Make>
const QString& Remembered(Cache& cache, int capacity, const QString& key, Make make)
{
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    if (cache.size() >= capacity)
        cache.clear();
    return cache.insert(key, make()).value();
}

} // namespace

ActionTextCache::ActionTextCache(int menuTextWidth) : menuTextWidth(menuTextWidth) {}

const QString& ActionTextCache::MenuText(const QString& text, const QFont& font)
{
    return Remembered(menuTexts, Capacity, text, [&] { return Elided(text, font); });
}

const QString& ActionTextCache::ToolTip(const QString& path)
{
    // Qt decides per text whether a tool tip is markup; text that is always
    // markup, with the plain text escaped inside it, leaves nothing to guess.
    // (Qt::convertFromPlainText collapses runs of blanks in some versions.)
    return Remembered(toolTips, Capacity, path, [&] {
        return QLatin1String("<p style=\"white-space:pre\">") + path.toHtmlEscaped() +
               QLatin1String("</p>");
    });
}

QString ActionTextCache::Elided(const QString& text, const QFont& font) const
{
    // The "&N " prefix is the entry's number and mnemonic: never elided.
    const int nameBegin =
        text.startsWith(QLatin1Char('&')) ? text.indexOf(QLatin1Char(' ')) + 1 : 0;
    QString name = text.mid(nameBegin);
    // Measured and cut as shown: "&&" is one ampersand on screen, and a cut
    // between the two would leave a mnemonic marker.
    name.replace(QLatin1String("&&"), QLatin1String("&"));
    const QFontMetrics metrics(font);
    const int limit = metrics.averageCharWidth() * menuTextWidth;
    if (metrics.horizontalAdvance(name) <= limit)
        return text;
    const QString extension = name.right(ExtensionLength(name));
    const QString stem = name.left(name.size() - extension.size());
    QString shown =
        metrics.elidedText(stem, Qt::ElideMiddle, limit - metrics.horizontalAdvance(extension)) +
        extension;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text.left(nameBegin) + shown;
}

} // namespace ReferenceHost
