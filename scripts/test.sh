#!/usr/bin/env bash
# Builds the test build (every source once, with AddressSanitizer and
# UndefinedBehaviorSanitizer), starts the servers the tests need and runs the whole test suite.
# Arguments are handed to ctest (for example -L unit). The time of each phase is printed at the
# end, also when a phase fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/test-setup.sh"

# Every test that needs a server, a display or the shared fixtures fails without it.
export VARDELTO_REQUIRE_ENV=1

phase "Paketler" "$root/scripts/install-deps.sh"
phase "Biçim denetimi" "$root/scripts/check-format.sh"
phase "Katman denetimi" "$root/scripts/check-layers.sh"
phase "Derleme" build_tests

begin_phase "Sunucular"
export SANE_CONFIG_DIR="$build/sane-config"
"$root/scripts/test-sane.sh" "$SANE_CONFIG_DIR"
source "$root/scripts/test-postgres.sh"
start_test_postgres
source "$root/scripts/test-x11.sh"
start_test_x11
source "$root/scripts/test-mail.sh"
start_test_mail
end_phase

# ---- A system clock at 2030-06-01 23:59:50 ----
# The tests fix the program's clock (tests/support/TestClock.h), so the system's date must not
# matter: libfaketime starts the system clock of ctest and of every test process ten seconds
# before midnight in 2030, and whatever still asks the system for the date or time of day fails
# here. Elapsed-time clocks and file times stay real (the program stamps the files whose date it
# reads back). The servers above keep the real clock; so do the browser, node and the other
# toolkits' forms that tests start (tests/support/TestClock.h). With libfaketime loaded first,
# ASan must not insist on coming first. Its "monotonic fix" would end every timed wait on Qt's
# monotonic clock at once.
fake_system_clock=(env
    LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
    FAKETIME="@2030-06-01 23:59:50" DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1
    FAKETIME_FORCE_MONOTONIC_FIX=0
    ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0")
# ---- end of the system clock ----

cd "$build"
phase "Testler" "${fake_system_clock[@]}" ctest --output-on-failure -j "$(nproc)" "$@"
