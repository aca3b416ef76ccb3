#include "framework/QtStringConversion.h"

#include <cstdint>

namespace Oru {

// The decoder alone costs more than the Qt calls the texts feed
// (bench_history: BM_RefreshTextsChanged, BM_RefreshAfterRecord). Code points
// of the Basic Multilingual Plane are their own UTF-16 units.
QString ToQString(const std::wstring& text)
{
    QString result(static_cast<int>(text.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(result.data());
    std::uint32_t outsideBmp = 0;
    // One pass that copies and checks: the text is read once.
    for (const wchar_t c : text) {
        const auto unit = static_cast<std::uint32_t>(static_cast<char32_t>(c));
        outsideBmp |= static_cast<std::uint32_t>(unit - 0xD800u < 0x800u) | (unit > 0xFFFFu);
        *out++ = static_cast<char16_t>(unit);
    }
    return outsideBmp ? QString::fromStdWString(text) : result;
}

} // namespace Oru
