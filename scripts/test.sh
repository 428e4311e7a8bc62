#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARDELTO_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
VARDELTO_CMAKE_ARGS="-DVARDELTO_WERROR=ON" "$root/scripts/build.sh"

# The logic and its unit tests once more with AddressSanitizer and UndefinedBehaviorSanitizer.
# Leak reports are off: Qt, fontconfig and Tesseract keep caches until exit by design.
sanitized=${VARDELTO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
VARDELTO_BUILD_DIR="$sanitized" \
VARDELTO_CMAKE_ARGS="-DVARDELTO_WERROR=ON -DVARDELTO_SANITIZE=ON -DVARDELTO_BUILD_BENCH=OFF -DVARDELTO_TEST_LABELS=unit" \
    "$root/scripts/build.sh"

# The scanner tests use SANE's virtual devices only ("test" and "pnm"), never a scanner attached
# to this machine: a private configuration that loads those two drivers and nothing else.
sane_config="$build/sane-config"
mkdir -p "$sane_config"
printf 'test\npnm\n' > "$sane_config/dll.conf"
cat > "$sane_config/test.conf" <<'CONF'
number_of_devices 2
mode Gray
depth 8
hand-scanner false
three-pass false
three-pass-order RGB
resolution_min 1.0
resolution_max 1200.0
resolution_quant 1.0
resolution 50.0
test-picture "Solid black"
invert-endianess false
read-limit false
read-limit-size 1
read-delay false
read-delay-duration 1000
read-status-code "Default"
fuzzy-parameters false
ppl-loss 0
non-blocking false
select-fd false
enable-test-options false
geometry_min 0.0
geometry_max 200.0
geometry_quant 1.0
tl_x 0.0
tl_y 0.0
br_x 80.0
br_y 100.0
CONF
export SANE_CONFIG_DIR="$sane_config"

# The db tests use a PostgreSQL server of their own on loopback, stopped when this script ends.
source "$root/scripts/test-postgres.sh"
start_test_postgres
# The x11 tests use an X server of their own, stopped when this script ends.
source "$root/scripts/test-x11.sh"
start_test_x11
# The mail tests talk to mail servers of their own on loopback, stopped the same way.
source "$root/scripts/test-mail.sh"
start_test_mail
(
    cd "$sanitized"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j "$(nproc)" -L unit "$@"
)
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
