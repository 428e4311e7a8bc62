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

cd "$build"
phase "Testler" ctest --output-on-failure -j "$(nproc)" "$@"
