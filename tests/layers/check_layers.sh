#!/usr/bin/env bash
# Each framework layer includes only itself and the layers below it, and the components
# above the framework see only its classes, never SDL, cairo or a back end.
set -euo pipefail
root="$1"
status=0

allow() { # folder, allowed include prefixes...
    local dir="$1"; shift
    local pattern
    pattern="$(printf '|%s' "$@")"
    pattern="^(${pattern:1})"
    while IFS= read -r line; do
        file="${line%%:*}"
        target="$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")"
        case "$target" in */*) ;; *) continue ;; esac # a file of the same folder
        if ! [[ "$target" =~ $pattern ]]; then
            echo "$file includes $target, which $dir may not use"
            status=1
        fi
    done < <(grep -rn '#include "' "$root/$dir" --include='*.h' --include='*.cpp' || true)
}

allow vcl/core vcl/core/
allow vcl/draw vcl/core/ vcl/draw/
allow vcl/ui vcl/core/ vcl/draw/ vcl/ui/
allow vcl/platform vcl/core/ vcl/draw/ vcl/ui/ vcl/platform/
for unit in graphlnk complist lumifan; do
    [ -d "$root/$unit" ] && allow "$unit" vcl/core/ vcl/draw/ vcl/ui/ graphlnk/ complist/ lumifan/
done
if grep -rln '#include <\(SDL\|cairo\)' "$root"/{graphlnk,complist,lumifan,vcl/core,vcl/ui} 2>/dev/null; then
    echo "the files above include SDL or cairo, which only vcl/draw and vcl/platform may use"
    status=1
fi
exit $status
