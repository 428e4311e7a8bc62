#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARDELTO_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The db tests use a PostgreSQL server of their own on loopback, stopped when this script ends.
source "$root/scripts/test-postgres.sh"
start_test_postgres
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
