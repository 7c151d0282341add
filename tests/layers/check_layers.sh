#!/usr/bin/env bash
# Each framework layer includes only itself and the layers below it, the components above
# the framework see only its classes, and each host library stays in the one layer that
# adapts it: cairo and fontconfig in vcl/draw, SDL and X11 in vcl/platform. No header
# brings a namespace into the files that include it.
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

host_only() { # library, include pattern, the folder that may use it
    local library="$1" pattern="$2" home="$3" dir
    for dir in vcl/core vcl/draw vcl/ui vcl/stdctrls vcl/platform graphlnk complist lumifan demo; do
        [ "$dir" = "$home" ] || [ ! -d "$root/$dir" ] && continue
        if grep -rln "#include <$pattern" "$root/$dir" --include='*.h' --include='*.cpp'; then
            echo "the files above include $library, which only $home may use"
            status=1
        fi
    done
}

allow vcl/core vcl/core/
allow vcl/draw vcl/core/ vcl/draw/
allow vcl/ui vcl/core/ vcl/draw/ vcl/ui/
allow vcl/stdctrls vcl/core/ vcl/draw/ vcl/ui/ vcl/stdctrls/
allow vcl/platform vcl/core/ vcl/draw/ vcl/ui/ vcl/platform/
for unit in graphlnk complist lumifan; do
    allow "$unit" vcl/core/ vcl/draw/ vcl/ui/ vcl/stdctrls/ graphlnk/ complist/ lumifan/
done
host_only cairo 'cairo' vcl/draw
host_only fontconfig 'fontconfig' vcl/draw
host_only SDL 'SDL' vcl/platform
host_only X11 'X11' vcl/platform
if grep -rlE '^\s*using namespace' "$root"/{vcl,graphlnk,complist,lumifan,demo} --include='*.h'; then
    echo "the headers above bring a namespace into every file that includes them"
    status=1
fi
exit $status
