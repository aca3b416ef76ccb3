#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Kit/Menu/ActionTextCache.h"

#include "framework/IQtActionState.h"

#include <boost/shared_ptr.hpp>

#include <QPointer>
#include <QString>

#include <QAction>

#include <array>
#include <cstdint>
#include <string>

namespace HostKit {

// One menu action as a plug-in updates it, with wide texts or, through the
// Qt extension, with QStrings. The text is a menu text, with its mnemonic
// markers, elided when too wide; tips are plain text and are shown
// literally even when they look like markup. Kept for the action's life, it
// remembers the texts it set, so an unchanged refresh converts nothing.
class HOST_KIT_EXPORT ActionState : public Oru::IQtActionState
{
public:
    // Actions of one menu share `texts`; without one the state keeps its own.
    explicit ActionState(QAction* action, boost::shared_ptr<ActionTextCache> texts = {});
    ~ActionState() override;

    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

    void SetText(const QString& text) override;
    void SetToolTip(const QString& tip) override;
    void SetStatusTip(const QString& tip) override;

    // Rich text that QToolTip shows as exactly `plain`.
    static QString PlainToolTip(const QString& plain);

private:
    // An entry of the shared texts, valid while their generation is the one
    // it was found in.
    template <typename Entry> struct Found
    {
        const Entry* entry = nullptr;
        std::uint64_t generation = 0;
    };
    // The texts of one kind this action was given last and the time before,
    // newest first: most refreshes hand in one of them again, and then
    // nothing is looked up in the shared texts.
    template <typename Entry> using Recent = std::array<Found<Entry>, 2>;

    template <typename Entry, typename Matches>
    const Entry* Recalled(Recent<Entry>& recent, Matches matches) const;
    template <typename Entry> const Entry& Keep(Recent<Entry>& recent, const Entry& entry) const;
    const ActionTextCache::TipsEntry& TipsFor(const std::wstring& tip);

    QPointer<QAction> action;
    boost::shared_ptr<ActionTextCache> texts;
    // Nothing is copied: the shared texts hold what was handed in.
    Recent<ActionTextCache::MenuTextEntry> recentTexts;
    // Kept here: a QString menu text is new to every place an entry moves
    // to, so sharing it would only make each move pay for a shared entry.
    std::array<ActionTextCache::SharedText, 2> recentQtTexts;
    Recent<ActionTextCache::TipsEntry> recentTips;
    Recent<ActionTextCache::SharedText> recentQtTips;
};

} // namespace HostKit
