#include <QApplication>
#include <QScreen>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt 5's offscreen platform never frees its screens. Telling the leak check
// so here spares every test process the symbolising of a suppression match.
void KeepPlatformScreens()
{
#if defined(__SANITIZE_ADDRESS__)
    for (QScreen* screen : QGuiApplication::screens())
        __lsan_ignore_object(screen->handle());
#endif
}

} // namespace

// The one main of the test executables that need a GUI application: the
// offscreen platform unless the caller chose one, so that the tests run
// without a display. Listing the tests needs no application, and so loads
// no platform plug-in whose own leaks no leak check suppresses.
int main(int argc, char** argv)
{
    const bool listing = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return std::strcmp(argument, "--gtest_list_tests") == 0;
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> application;
    if (!listing) {
        application = std::make_unique<QApplication>(argc, argv);
        KeepPlatformScreens();
    }
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
