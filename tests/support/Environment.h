#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>

namespace vardelto::test {

// Under the test command (VARDELTO_REQUIRE_ENV=1) a test whose server, display, program or
// fixtures are missing fails; run by hand it skips.
inline ::testing::TestPartResult::Type missingEnvironmentOutcome() {
    return qEnvironmentVariableIntValue("VARDELTO_REQUIRE_ENV") == 1
               ? ::testing::TestPartResult::kFatalFailure
               : ::testing::TestPartResult::kSkip;
}

} // namespace vardelto::test

// Ends the test for want of something its environment should give: MISSING_ENVIRONMENT() << why;
#define MISSING_ENVIRONMENT()                                                                      \
    return GTEST_MESSAGE_AT_(__FILE__, __LINE__, "missing from the test environment: ",            \
                             ::vardelto::test::missingEnvironmentOutcome())
