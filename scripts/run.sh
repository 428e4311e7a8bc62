#!/usr/bin/env bash
# Runs Vardelto: the desktop program when a display is there; otherwise reads the sample
# documents with the command-line tool and prints what it read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARDELTO_BUILD_DIR:-$root/build}
home=${VARDELTO_HOME:-$build/run-home}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" vardelto vardelto-cli sample_documents

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/bin/vardelto" --home "$home"
fi

echo "Ekran bulunamadı: örnek belgeler komut satırı aracıyla okunuyor ($build/samples)."
for sample in "$build"/samples/*.png "$build"/samples/*.jpg; do
    "$build/bin/vardelto-cli" --home "$home" read "$sample"
done
