#!/usr/bin/env bash
# The layer check must catch what it is there to catch: each line plants one forbidden
# include or namespace directive in a copy of the tree and expects the check to fail on it.
set -euo pipefail
source_root="$1"
check="$(dirname "$0")/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

plant() { # file to plant in, the line
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$source_root"/{vcl,graphlnk,complist,lumifan,demo} "$work/tree/"
    echo "$2" >>"$work/tree/$1"
    if "$check" "$work/tree" >/dev/null; then
        echo "not caught: $2 in $1"
        status=1
    fi
}

if ! "$check" "$source_root" >/dev/null; then
    echo "the tree itself fails the check"
    exit 1
fi
plant vcl/draw/dib.cpp '#include <SDL.h>'
plant vcl/ui/control.cpp '#include <cairo.h>'
plant vcl/stdctrls/panel.cpp '#include <X11/Xlib.h>'
plant lumifan/lumifan.cpp '#include <SDL.h>'
plant vcl/ui/windowsystem.cpp '#include "vcl/platform/headless.h"'
plant vcl/ui/control.cpp '#include "vcl/stdctrls/panel.h"'
plant vcl/core/classes.cpp '#include "vcl/ui/controls.h"'
plant graphlnk/graphlnk.cpp '#include "vcl/platform/sdl.h"'
plant graphlnk/outline.h 'using namespace vcl;'
plant vcl/stdctrls/panel.h '    using namespace std;'
exit $status
