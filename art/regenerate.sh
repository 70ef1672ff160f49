#!/usr/bin/env bash
# Regenerates every committed picture and icon from the sources in art/:
#   brand/pictures/*.jpg, logo.bmp, brand/icons/icon.ico and the icon PNGs
#   (brand/icons/icon-16.png ... icon-256.png). Needs qt6-svg-dev and libjpeg62-turbo-dev (scripts/install-deps.sh).
# The output is deterministic: running it twice gives the same bytes.
set -euo pipefail

art="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$art")"
build="${TESSARO_ART_BUILD:-$(mktemp -d)}"
if [ -z "${TESSARO_ART_BUILD:-}" ]; then
  trap 'rm -rf "$build"' EXIT
fi

cmake -S "$art" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null

mkdir -p "$root/brand/pictures" "$root/brand/icons"
"$build/tessaro_art" "$root"
