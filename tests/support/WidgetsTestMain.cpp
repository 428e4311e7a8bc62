#include "core/ProcessSetup.h"
#include "support/TestClock.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// For tests of dialogs: a widget application on the offscreen platform, never the
// developer's own folders, at one fixed moment.
int main(int argc, char** argv) {
    // A program may give the offscreen platform a screen of its own ("offscreen:configfile=…").
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vardelto::ensureRuntimeDirectory();
    vardelto::test::fixClockForTests();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
