#pragma once

#include <QString>

#include <string>
#include <unordered_map>

class QFont;

namespace ReferenceHost {

// What the menu texts and paths of a host's actions look like on screen,
// worked out once per text and shared by all actions: after a document is
// recorded the entries only move down one place, so nearly every text of
// the next refresh has been shown before. Keyed by the wide text itself, so
// a text met again is neither converted nor escaped.
class ActionTextCache
{
public:
    // Menu texts are elided to this many average characters of the font.
    static constexpr int DefaultMenuTextWidth = 60;

    struct Tips
    {
        QString plain;
        // The rich text that QToolTip shows as exactly `plain`.
        QString rich;
    };

    explicit ActionTextCache(int menuTextWidth = DefaultMenuTextWidth);

    // "&N name" with the name elided in the middle when it is wider than the
    // limit; the "&N " and the name's extension stay whole.
    const QString& MenuText(const std::wstring& text, const QFont& font);
    const Tips& TipsFor(const std::wstring& path);

    static QString RichToolTip(const QString& plain);
    static QString ToQString(const std::wstring& text);

private:
    // Bounded by clearing: entries are cheap to make again, and a long
    // session must not grow the host.
    static constexpr std::size_t Capacity = 256;

    QString Elided(const QString& text, const QFont& font) const;

    int menuTextWidth;
    std::unordered_map<std::wstring, QString> menuTexts;
    std::unordered_map<std::wstring, Tips> tips;
};

} // namespace ReferenceHost
