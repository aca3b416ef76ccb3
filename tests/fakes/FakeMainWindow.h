#pragma once

#include "host/Application/IMainWindow.h"

namespace TestFakes {

// Hands out the widget it was given; none by default, since the fuzzed
// paths never parent a dialog.
class FakeMainWindow : public Oru::IMainWindow
{
public:
    explicit FakeMainWindow(QWidget* widget = nullptr);
    QWidget* GetWidget() override;

private:
    QWidget* widget;
};

} // namespace TestFakes
