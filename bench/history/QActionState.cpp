#include "QActionState.h"

#include <QAction>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace {

// QString::fromStdWString runs Qt's general UTF-32 decoder, which alone
// costs more than the Qt calls it feeds. A host's texts lie in the Basic
// Multilingual Plane almost always; those code points are their own UTF-16
// units and are narrowed in one pass that the compiler can vectorise.
// Anything else still goes through Qt.
QString ToQString(const std::wstring& text)
{
    std::uint32_t outsideBmp = 0;
    for (const wchar_t c : text) {
        const auto unit = static_cast<std::uint32_t>(static_cast<char32_t>(c));
        outsideBmp |= static_cast<std::uint32_t>(unit - 0xD800u < 0x800u) | (unit > 0xFFFFu);
    }
    if (outsideBmp)
        return QString::fromStdWString(text);
    QString result(static_cast<int>(text.size()), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), reinterpret_cast<char16_t*>(result.data()),
                   [](wchar_t c) { return static_cast<char16_t>(c); });
    return result;
}

} // namespace

QActionState::QActionState(QAction* action) : action(action) {}

QActionState::~QActionState() = default;

void QActionState::SetText(const std::wstring& text)
{
    action->setText(ToQString(text));
}

bool QActionState::IsVisible() const
{
    return action->isVisible();
}

void QActionState::SetVisible(bool visible)
{
    action->setVisible(visible);
}

void QActionState::SetToolTip(const std::wstring& tip)
{
    lastToolTip = tip;
    lastToolTipText = ToQString(tip);
    action->setToolTip(lastToolTipText);
}

void QActionState::SetStatusTip(const std::wstring& tip)
{
    action->setStatusTip(tip == lastToolTip ? lastToolTipText : ToQString(tip));
}
