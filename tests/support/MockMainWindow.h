/*
 * Mocks the main window; GetWidget returns null until a test supplies a widget.
 */
#pragma once

#include "host/Application/IMainWindow.h"

#include <gmock/gmock.h>

namespace TestSupport {

class MockMainWindow : public Oru::IMainWindow
{
public:
    MockMainWindow();
    ~MockMainWindow() override;

    MOCK_METHOD(QWidget*, GetWidget, (), (override));
};

} // namespace TestSupport
