#!/usr/bin/env bash
# The quick loop while working: the format check of the changed files, the layer check, an
# incremental build of the unit tests in the test build, and the unit tests, each program in one
# process. No installs, no servers; the whole suite stays scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/test-setup.sh"

phase "Biçim denetimi" "$root/scripts/check-format.sh" --changed
phase "Katman denetimi" "$root/scripts/check-layers.sh"
phase "Derleme" build_tests unit_tests

# Every unit test program whole, two at a time; a failing one prints its output.
run_unit_tests() {
    local programs=$build/unit-test-programs.txt
    grep . "$programs" | xargs -d '\n' -P "$(nproc)" -I{} sh -c \
        '"$1" --gtest_brief=1 >"$1.log" 2>&1 || { cat "$1.log"; echo "Başarısız: $1"; exit 1; }' \
        sh {}
    echo "Birim testleri: $(grep -c . "$programs") program, hepsi geçti."
}
phase "Birim testleri" run_unit_tests
