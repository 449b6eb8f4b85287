#!/usr/bin/env bash
# One contact sheet per character model, every clip a row of eight poses:
#   tools/clip-sheets.sh [OUTDIR]     (default: build/clips)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/clips}"
mkdir -p "$out"
game=build/crease
[ -x "$game" ] || { echo "build the game first: ./setup.sh"; exit 1; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for m in Batsman Runner Bowler Fielder WicketKeeper Umpire "Toss/Toss - Umpire" "Toss/Toss - Player_Captain" \
         "Toss/Toss -Opponent_Captain"; do
  name="$(basename "$m")"
  "$game" --offscreen --size 2400x1500 --data-dir "$data" --viewer-clip "$m" --frames 8 \
          --screenshot "$out/$name.png" 2>/dev/null || echo "$name failed"
  echo "$out/$name.png"
done
