#include "core/ProcessSetup.h"
#include "support/TestClock.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// For tests on a real X server: the xcb platform when there is a display (the test command
// starts one), else offscreen, where those tests skip. They run at one fixed moment.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    vardelto::ensureRuntimeDirectory();
    vardelto::test::fixClockForTests();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
