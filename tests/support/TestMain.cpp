#include "core/ProcessSetup.h"
#include "support/TestClock.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Tests render text and images, so they need a GUI application, but never a real display and
// never the developer's own folders; they run at one fixed moment, never the day's date.
int main(int argc, char** argv) {
    vardelto::restartWithOneOcrThread(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vardelto::ensureRuntimeDirectory();
    vardelto::test::fixClockForTests();
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
