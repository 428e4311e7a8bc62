#!/usr/bin/env bash
# Builds the test build (every source once, with AddressSanitizer and
# UndefinedBehaviorSanitizer), starts the servers the tests need and runs the whole test suite.
# Arguments are handed to ctest (for example -L unit). The time of each phase is printed at the
# end, also when a phase fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARDELTO_TEST_BUILD_DIR:-$root/build-test}
source "$root/scripts/on-exit.sh"
source "$root/scripts/phases.sh"
on_exit print_phase_times

# Every test that needs a server, a display or the shared fixtures fails without it.
export VARDELTO_REQUIRE_ENV=1
# Never a person's own desktop: the x11 tests get the X server started below.
unset DISPLAY WAYLAND_DISPLAY

phase "Paketler" "$root/scripts/install-deps.sh"
phase "Biçim denetimi" "$root/scripts/check-format.sh"
phase "Katman denetimi" "$root/scripts/check-layers.sh"
phase "Derleme" env VARDELTO_BUILD_DIR="$build" \
    VARDELTO_CMAKE_ARGS="-DVARDELTO_WERROR=ON -DVARDELTO_SANITIZE=ON" "$root/scripts/build.sh"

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

# Leak reports are off: Qt, fontconfig and Tesseract keep caches until exit by design.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
cd "$build"
phase "Testler" ctest --output-on-failure -j "$(nproc)" "$@"
