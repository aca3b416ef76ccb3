#pragma once

#include "host/Kit/HostKitExport.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

class QAction;
class QFont;

namespace HostKit {

// What the menu texts and paths of a host's actions look like on screen,
// worked out once per text and shared by all actions: after a document is
// recorded the entries only move down one place, so nearly every text of
// the next refresh has been shown before. Wide texts are found by their
// characters, QString menu texts by their name as written, and QString tips
// by their shared data, since a plug-in that keeps its texts built hands the
// very same string again, and then nothing is hashed or compared character
// by character.
class HOST_KIT_EXPORT ActionTextCache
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

    // A text handed over as a QString and what it is shown as. The entry
    // keeps a copy of the string, so that its data stays this text's while
    // the entry lives: no other string can come to have its address.
    struct SharedText
    {
        QString key;
        QString shown;

        bool IsFor(const QString& text) const
        {
            return key.constData() == text.constData() && key.size() == text.size();
        }
        // `shown` may be left null when it is `key` itself: one count fewer
        // to take and drop per text.
        const QString& Shown() const { return shown.isNull() ? key : shown; }
    };

    using MenuTextEntry = std::pair<const std::wstring, QString>;
    using TipsEntry = std::pair<const std::wstring, Tips>;

    explicit ActionTextCache(int menuTextWidth = DefaultMenuTextWidth);

    // "&N name" with the name elided in the middle when it is wider than
    // the limit in the action's font, and its control characters drawn as
    // visible symbols; the "&N " and the name's extension stay whole.
    const MenuTextEntry& MenuText(const std::wstring& text, const QAction& action);
    // The same for a QString, null when `text` is shown as given.
    QString MenuText(const QString& text, const QAction& action);
    const TipsEntry& TipsFor(const std::wstring& path);
    // `shown` is the rich tool tip of `key`.
    const SharedText& RichToolTipFor(const QString& plain);
    // Changes whenever remembered texts are dropped: a reference handed out
    // earlier stays valid while the generation is the same.
    std::uint64_t Generation() const { return generation; }

    static QString RichToolTip(const QString& plain);

private:
    // Bounded by clearing: entries are cheap to make again, and a long
    // session must not grow the host.
    static constexpr std::size_t Capacity = 256;

    using ByIdentity = std::unordered_map<const QChar*, SharedText>;

    // A name's elided form, escaped for a menu; none when it is shown as
    // given.
    struct ShownName
    {
        bool whole = true;
        QString elided;
    };
    // The name as written, kept so that the key viewing it stays valid for
    // the entry's life: the node never moves and the copy is never changed.
    struct KnownName
    {
        QString name;
        ShownName shown;
    };
    // A name as written with its hash, worked out once per lookup: walking
    // a bucket then compares hashes first and never hashes a kept name again.
    struct NameKey
    {
        explicit NameKey(QStringView name);
        bool operator==(const NameKey& other) const
        {
            return hash == other.hash && name == other.name;
        }

        QStringView name;
        std::size_t hash;
    };
    struct NameKeyHash
    {
        std::size_t operator()(const NameKey& key) const noexcept { return key.hash; }
    };

    QString Elided(const QString& text, const QAction& action);
    QString ElidedOrNull(const QString& text, const QAction& action);
    ShownName ElidedName(const QString& name, const QFont& font) const;

    template <typename Value, typename Make>
    const std::pair<const std::wstring, Value>&
    Remembered(std::unordered_map<std::wstring, Value>& cache, const std::wstring& key, Make make);
    template <typename Make>
    const SharedText& Remembered(ByIdentity& cache, const QString& key, Make make);
    template <typename Cache> void MakeRoomIn(Cache& cache);

    int menuTextWidth;
    std::uint64_t generation = 0;
    std::unordered_map<std::wstring, QString> menuTexts;
    std::unordered_map<std::wstring, Tips> tips;
    ByIdentity sharedRichTips;
    // By the name alone, as written: an entry moves down one place at each
    // recording and shows the same name under another number, and measuring
    // the name is most of what a new text costs. Looked up through a view:
    // a moved name is found without a string of its own.
    std::unordered_map<NameKey, KnownName, NameKeyHash> shownNames;
};

} // namespace HostKit
