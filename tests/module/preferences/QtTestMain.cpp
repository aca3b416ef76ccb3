#include <gmock/gmock.h>

#include <QApplication>

// The page and the dialog are real widgets; without a display they run on
// the offscreen platform (also while CMake lists the tests).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
