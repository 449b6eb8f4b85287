#!/usr/bin/env bash
# Sets up a Debian machine for Crease, builds it, and then runs the game or the tests.
#   ./setup.sh          install what is missing, configure and build
#   ./setup.sh run      ... then start the game (extra arguments go to the game)
#   ./setup.sh test     ... then run every test
#   ./setup.sh bench    ... then run the benchmarks
#   ./setup.sh web      ... then build the browser build into build-web/site
#   ./setup.sh web serve [--lan] [--port N]
#                       ... then serve it on 127.0.0.1 (--lan: to the home network too)
set -euo pipefail
cd "$(dirname "$0")"

# Every Debian package a fresh machine needs; the README says why each is here.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libstb-dev libtinygltf-dev nlohmann-json3-dev libsqlite3-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core espeak-ng libvorbis-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev time python3 strace
  desktop-file-utils xvfb xdotool
)
# The browser build and its tests, for `./setup.sh web` (and `test` once there is a web build).
web_packages=(emscripten dpkg-dev tcl python3-pil chromium chromium-driver python3-selenium)
if [ "${1:-}" = web ] || [ -f build-web/game/CMakeCache.txt ]; then
  packages+=("${web_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The content generator needs its font and voice; say so here rather than fail inside the build.
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || { echo "setup: DejaVu fonts are missing (fonts-dejavu-core)"; exit 1; }
command -v espeak-ng >/dev/null || { echo "setup: espeak-ng is missing"; exit 1; }
pkg-config --exists cairo || { echo "setup: cairo is missing (libcairo2-dev)"; exit 1; }
pkg-config --exists freetype2 || { echo "setup: FreeType is missing (libfreetype-dev)"; exit 1; }

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j "$(nproc)"

# A web build made before is kept current, so its browser tests test these sources.
if [ "${1:-}" = web ] || [ -f build-web/game/CMakeCache.txt ]; then
  tools/web/build.sh
fi

case "${1:-}" in
  run)   shift; exec ./build/crease "$@" ;;
  test)  cd build && exec ctest --output-on-failure -j "$(nproc)" ;;
  web)
    shift
    if [ "${1:-}" = serve ]; then
      shift
      host=127.0.0.1 port=8034
      while (($#)); do
        case "$1" in
          --lan)  host=0.0.0.0 ;;
          --port) port="$2"; shift ;;
          *)      echo "usage: ./setup.sh web serve [--lan] [--port N]"; exit 2 ;;
        esac
        shift
      done
      if [ "$host" = 0.0.0.0 ]; then
        for a in $(hostname -I 2>/dev/null); do echo "web: on the home network: http://$a:$port/"; done
      fi
      exec python3 tools/web/serve.py build-web/site --host "$host" --port "$port"
    fi
    ;;
  bench) shift; for b in build/bench/bench_*; do [ -x "$b" ] && "$b" "$@"; done ;;
  "")    ;;
  *)     echo "usage: ./setup.sh [run|test|bench|web [serve]]"; exit 2 ;;
esac
