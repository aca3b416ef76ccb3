#pragma once

#include "host/Application/IMainWindow.h"

namespace RecentorFuzz {

// No widget: the paths under test never parent a dialog.
class FakeMainWindow : public Oru::IMainWindow
{
public:
    QWidget* GetWidget() override;
};

} // namespace RecentorFuzz
