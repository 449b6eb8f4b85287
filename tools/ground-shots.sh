#!/usr/bin/env bash
# Renders each ground offscreen at 960 x 640 for review: the pitch view, the fly-over's start
# and middle, and two stadium cameras.
#   tools/ground-shots.sh [OUTDIR] [BUILDDIR]     (defaults: build/ground-shots, build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${2:-build}"
out="${1:-$build/ground-shots}"
mkdir -p "$out"
game="$build/crease"
[ -x "$game" ] || { echo "build the game first: ./setup.sh"; exit 1; }

shot() {  # ground index, file name, viewer arguments...
  local ground="$1" name="$2"
  shift 2
  "$game" --offscreen --size 960x640 --ads off --frames 2 --viewer "$ground" "$@" \
    --screenshot "$out/$name.png" 2>"$out/$name.log" || { echo "$name failed:"; grep -v ALSA "$out/$name.log" | tail -3; }
  rm -f "$out/$name.log"
  echo "$out/$name.png"
}

for g in 0 1 2; do
  shot $g "ground${g}_pitch_view"
  shot $g "ground${g}_flyover_start" --camera EntireGroundViewCamera --clip-time 0
  shot $g "ground${g}_flyover_middle" --camera EntireGroundViewCamera --clip-time 5
  shot $g "ground${g}_stadium_camera_2" --camera "StadiumCamera 2"
  shot $g "ground${g}_stadium_camera_6" --camera "StadiumCamera 6"
done
