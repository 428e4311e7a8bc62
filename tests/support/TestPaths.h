#pragma once

#include <QString>

// Where the programs the tests start and the fixtures they read lie. The paths are compiled
// into one small source of the build folder only, so a clone in another folder reuses every
// other compiled test source from the compiler cache.
namespace vardelto::test {

QString testFixturesFolder();   // tests/fixtures of this checkout
QString sharedFixturesFolder(); // ../shared/fixtures beside the checkout
QString cliProgram();           // vardelto-cli
QString desktopProgram();       // vardelto
QString testFormProgram();      // the Qt form other programs' windows are tested on
QString handOverProbeProgram(); // a program that starts the way the desk program does
QString devtoolsEvalScript();   // reads a value out of a page in Chromium

} // namespace vardelto::test
