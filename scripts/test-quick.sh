#!/usr/bin/env bash
# The quick loop while working: the format check of the changed files, the layer check, an
# incremental build of the unit tests in the test build, and the unit tests, each program in one
# process. No installs, no servers; the whole suite stays scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARDELTO_TEST_BUILD_DIR:-$root/build-test}
source "$root/scripts/on-exit.sh"
source "$root/scripts/phases.sh"
on_exit print_phase_times
unset DISPLAY WAYLAND_DISPLAY

phase "Biçim denetimi" "$root/scripts/check-format.sh" --changed
phase "Katman denetimi" "$root/scripts/check-layers.sh"
if [ ! -f "$build/build.ninja" ]; then
    phase "Yapılandırma" env VARDELTO_BUILD_DIR="$build" \
        VARDELTO_CMAKE_ARGS="-DVARDELTO_WERROR=ON -DVARDELTO_SANITIZE=ON" \
        "$root/scripts/build.sh" unit_tests
fi
phase "Derleme" env VARDELTO_BUILD_DIR="$build" "$root/scripts/build.sh" unit_tests

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
# Every unit test program whole, two at a time; a failing one prints its output.
run_unit_tests() {
    local programs=$build/unit-test-programs.txt
    grep . "$programs" | xargs -d '\n' -P "$(nproc)" -I{} sh -c \
        '"$1" --gtest_brief=1 >"$1.log" 2>&1 || { cat "$1.log"; echo "Başarısız: $1"; exit 1; }' \
        sh {}
    echo "Birim testleri: $(grep -c . "$programs") program, hepsi geçti."
}
phase "Birim testleri" run_unit_tests
