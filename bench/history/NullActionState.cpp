#include "NullActionState.h"

#include <benchmark/benchmark.h>

NullActionState::NullActionState() = default;
NullActionState::~NullActionState() = default;

// The texts are handed to the optimiser as used, so that building them
// cannot be left out.
void NullActionState::SetText(const std::wstring& text)
{
    benchmark::DoNotOptimize(text.data());
}

bool NullActionState::IsVisible() const
{
    return visible;
}

void NullActionState::SetVisible(bool value)
{
    visible = value;
}

void NullActionState::SetToolTip(const std::wstring& tip)
{
    benchmark::DoNotOptimize(tip.data());
}

void NullActionState::SetStatusTip(const std::wstring& tip)
{
    benchmark::DoNotOptimize(tip.data());
}
