#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when they are missing;
# --e2e, --fuzz and --bench add what those runs need.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libcairo2-dev libfontconfig-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2
          doxygen)
for option in "$@"; do
    case $option in
    --e2e) packages+=(xvfb xdotool x11-apps x11-utils imagemagick xauth valgrind) ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    # The benchmarks' peer floor (Qt's graphics scene, for the bench only, never the program)
    # and the display their window figures need.
    --bench) packages+=(qtbase5-dev xvfb xauth time) ;;
    *) echo "usage: $0 [--e2e] [--fuzz] [--bench]" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q || true
"${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
