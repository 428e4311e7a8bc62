#!/usr/bin/env bash
# Fails when a C++ file is not formatted as .clang-format says; prints the files.
# --fix formats them instead; --changed looks only at files changed since the last commit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fix=false
changed=false
for argument in "$@"; do
    case $argument in
    --fix) fix=true ;;
    --changed) changed=true ;;
    *) echo "Kullanım: $0 [--fix] [--changed]" >&2; exit 2 ;;
    esac
done

# Files not added yet count too, so a new file is checked before its first commit.
if $changed; then
    mapfile -t files < <({ git diff --name-only HEAD -- '*.cpp' '*.h'
        git ls-files --others --exclude-standard '*.cpp' '*.h'; } | sort -u |
        while read -r file; do [ -f "$file" ] && echo "$file"; done)
else
    mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
fi
[ ${#files[@]} -eq 0 ] && { echo "Biçim denetimi: değişen dosya yok."; exit 0; }
if $fix; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
    exit 0
fi
# Each batch names its files through a pipe of its own, so parallel batches never mix lines.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n 50 -P "$(nproc)" sh -c 'clang-format --dry-run --Werror "$@" 2>&1 |
        sed -n -E "s/^([^:]+):[0-9]+:[0-9]+: error: .*/\\1/p" | sort -u' sh | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Biçimi .clang-format'a uymayan dosyalar (düzeltmek için: scripts/check-format.sh --fix):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "Biçim denetimi: ${#files[@]} dosya uygun."
