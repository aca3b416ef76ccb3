#include <QApplication>

#include <gmock/gmock.h>

// The properties action builds real dialogs, so the tests need a GUI
// application; offscreen unless the caller chose a platform, so that test
// discovery at build time needs no display either.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
