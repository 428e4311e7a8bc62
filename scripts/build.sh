#!/usr/bin/env bash
# Configures and builds into build/ (or $VARDELTO_BUILD_DIR); extra arguments are build targets.
# $VARDELTO_CMAKE_ARGS adds configuration options (the test command turns warnings into errors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARDELTO_BUILD_DIR:-$root/build}
read -r -a options <<< "${VARDELTO_CMAKE_ARGS:-}"

if [ ! -f "$build/build.ninja" ] || [ ${#options[@]} -gt 0 ]; then
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${options[@]}" >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
