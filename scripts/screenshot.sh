#!/usr/bin/env bash
# Draws a sample passport, reads it in the main window (offscreen) and saves a picture of the
# window as docs/main-window.png (or the file given), at 1360×860 (or the size given, WxH).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARDELTO_BUILD_DIR:-$root/build}
out=${1:-$root/docs/main-window.png}
size=${2:-1360x860}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" vardelto-docgen vardelto-screenshot
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/vardelto-docgen" --kind PASAPORT --dpi 300 --seed 4 --out "$work" >/dev/null
page=$(ls "$work"/*.png | head -n 1)
QT_QPA_PLATFORM=offscreen "$build/bin/vardelto-screenshot" --out "$out" --size "$size" "$page"
echo "$out"
