#pragma once

#include "framework/IActionState.h"

#include <QPointer>

#include <QAction>

namespace ReferenceHost {

// One menu action as a plug-in updates it. Tips are the plug-in's plain
// text: they are shown literally even when they look like markup, and a
// menu text keeps its leading mnemonic while ampersands inside the rest of
// it stay visible characters.
class ActionState : public Oru::IActionState
{
public:
    enum class TextMode
    {
        AsGiven,            // the text's ampersands are all mnemonics
        LeadingMnemonicOnly // "&1 A&B.txt" shows "1 A&B.txt" with 1 underlined
    };

    explicit ActionState(QAction* action, TextMode mode = TextMode::AsGiven);
    ~ActionState() override;

    void SetText(const std::wstring& text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    void SetToolTip(const std::wstring& tip) override;
    void SetStatusTip(const std::wstring& tip) override;

    // Rich text that QToolTip shows as exactly `plain`.
    static QString PlainToolTip(const QString& plain);
    // Doubles every ampersand after the first mnemonic of `text`.
    static QString KeepLeadingMnemonic(const QString& text);

private:
    QPointer<QAction> action;
    TextMode mode;
};

} // namespace ReferenceHost
