#pragma once

#include <QHash>
#include <QString>

class QFont;

namespace ReferenceHost {

// What the menu texts and paths of a host's actions look like on screen,
// worked out once per text and shared by all actions: after a document is
// recorded the entries only move down one place, so nearly every text of
// the next refresh has been shown before.
class ActionTextCache
{
public:
    // Menu texts are elided to this many average characters of the font.
    static constexpr int DefaultMenuTextWidth = 60;

    explicit ActionTextCache(int menuTextWidth = DefaultMenuTextWidth);

    // "&N name" with the name elided in the middle when it is wider than the
    // limit; the "&N " and the name's extension stay whole.
    const QString& MenuText(const QString& text, const QFont& font);
    // The rich text that QToolTip shows as exactly `path`.
    const QString& ToolTip(const QString& path);

private:
    // Bounded by clearing: entries are cheap to make again, and a long
    // session must not grow the host.
    static constexpr int Capacity = 256;

    QString Elided(const QString& text, const QFont& font) const;

    int menuTextWidth;
    QHash<QString, QString> menuTexts;
    QHash<QString, QString> toolTips;
};

} // namespace ReferenceHost
