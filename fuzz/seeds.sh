#!/usr/bin/env bash
# Gathers the fuzz targets' seeds from the source tree: its text forms and the hand-made ones
# of fuzz/seeds/text into DIR/text, their binary streams into DIR/binary, its bitmaps into
# DIR/bitmap. The files are found where they lie, not asked of git, so that an unpacked
# source archive gives the same seeds. Says how many of each it found; fails on none.
#
#   fuzz/seeds.sh DIR FORMCONV
set -euo pipefail
dir=$(realpath -m "$1")
formconv=$(realpath "$2")
cd "$(dirname "$0")/.."

# The tree's files of that name, outside the build folders and git's own.
tree_files() {
    find . \( -path ./build -o -path ./.git \) -prune -o -type f -name "$1" -print |
        sed 's|^\./||' | sort
}

mkdir -p "$dir/text" "$dir/binary" "$dir/bitmap"
n=0
while IFS= read -r form; do
    n=$((n + 1))
    cp "$form" "$dir/text/$n-$(basename "$form")"
done < <(tree_files '*.dfm' && printf '%s\n' tests/core/data/*.txt fuzz/seeds/text/*)
for form in "$dir/text"/*; do
    "$formconv" to-binary "$form" "$dir/binary/$(basename "$form").bin" 2>/dev/null || true
done
while IFS= read -r bmp; do
    cp "$bmp" "$dir/bitmap/$(echo "$bmp" | tr / _)"
done < <(tree_files '*.bmp')

for kind in text binary bitmap; do
    count=$(find "$dir/$kind" -type f | wc -l)
    echo "$kind seeds: $count"
    [ "$count" -gt 0 ] || { echo "fuzz/seeds.sh: no $kind seeds in the source tree" >&2; exit 1; }
done
