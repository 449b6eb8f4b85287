#!/usr/bin/env bash
# The browser build: Debian's sources of SDL2, SQLite and FreeType, built with emscripten, then
# the game from the same sources into build-web/site (the desktop build's assets packed in,
# their pictures at a phone's size).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-web
# Debian's emscripten runs on Debian's node modules, whichever node is first on PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
tools/web/fetch-sources.sh "$out"
tools/web/build-deps.sh "$out"
/usr/bin/python3 tools/web/pack-assets.py build/assets "$out/assets"
if [ ! -f "$out/game/CMakeCache.txt" ] ||
   ! grep -qx "CREASE_WEB_ASSETS:PATH=$PWD/$out/assets" "$out/game/CMakeCache.txt"; then
  emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCREASE_TESTS=OFF -DCREASE_BENCH=OFF -DCREASE_TOOLS=OFF \
    -DCREASE_WEB_DEPS="$PWD/$out/deps" -DCREASE_WEB_ASSETS="$PWD/$out/assets" \
    -DCREASE_WEB_SITE="$PWD/$out/site" >/dev/null
fi
cmake --build "$out/game" -j "${JOBS:-$(nproc)}"
echo "web: the site is in $out/site"
