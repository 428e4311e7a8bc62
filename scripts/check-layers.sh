#!/usr/bin/env bash
# Fails on includes that cross the layers in ways the compiler does not catch: a relative path
# out of its folder, a dialog header (ui/) in the logic, Qt Widgets in the logic. Which module
# may include which is enforced by the build itself (each module's include root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

logic_modules=(core fields platform ocr image records hotel definitions recognition app mail
    transfer)
widgets_dir=$(find /usr/include -maxdepth 3 -type d -path '*qt6/QtWidgets' -print -quit)
failures=()

while IFS= read -r line; do
    failures+=("relatif yol: $line")
done < <(git grep -n -E '^\s*#\s*include\s*"\.\./' -- '*.cpp' '*.h' || true)

for module in "${logic_modules[@]}"; do
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            failures+=("mantık katmanında ui/ başlığı: $file:$line")
        done < <(grep -n -E '^\s*#\s*include\s*"[A-Za-z_]+/(.*/)?ui/' "$file" || true)
        while IFS= read -r line; do
            header=$(sed -E 's/.*#\s*include\s*<([^>]+)>.*/\1/' <<< "${line#*:}")
            header=${header#QtWidgets/}
            if [ -n "$widgets_dir" ] && [ -e "$widgets_dir/$header" ]; then
                failures+=("mantık katmanında Qt Widgets: $file:$line")
            fi
        done < <(grep -n -E '^\s*#\s*include\s*<(QtWidgets/)?Q[A-Za-z]*>' "$file" || true)
    done < <(find "src/$module" -path "src/$module/ui" -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' \) -print0)
done

if [ ${#failures[@]} -gt 0 ]; then
    echo "Katman kuralına uymayan içermeler:"
    printf '  %s\n' "${failures[@]}"
    exit 1
fi
echo "Katman denetimi: içermeler katmanlara uygun."
