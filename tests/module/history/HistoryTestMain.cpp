#include <QApplication>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <memory>

// The properties action builds real dialogs, so the tests need a GUI
// application, offscreen unless the caller chose a platform. Listing the
// tests, as CMake does while building, needs none: that way no platform
// plug-in is loaded where no leak check suppresses its own leaks.
int main(int argc, char** argv)
{
    const bool listing = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strcmp(argument, "--gtest_list_tests") == 0;
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> application;
    if (!listing)
        application = std::make_unique<QApplication>(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
