#!/usr/bin/env bash
# Instructions per frame of a whole 5-over match, headless with --autoplay, under callgrind:
# the frames' instructions (Engine::tick inclusive: start-up, the menus and the scene loads
# are in it, about 1 % of the frames) over the frames. The script's `until` builds the state
# dump after every frame; that is the harness's cost, reported apart. Takes a few minutes.
#   tools/match-callgrind.sh [BUILDDIR] [SEED]
set -euo pipefail
build=${1:-build}
seed=${2:-7}
game="$build/crease"
command -v valgrind >/dev/null || { echo "needs valgrind (Debian package valgrind)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/match.txt" <<'EOF2'
until frontend.state TOUR_TEAMS_MATCH 60
frames 1
tap 590 440
until frontend.state GAME_DECISION 7200
frames 2
EOF2
valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$game" --headless --data-dir "$work/data" \
  --assets "$build/assets" --ads off --seed "$seed" --autoplay --clock 1798761600 --script "$work/match.txt" \
  --dump-state "$work/dump.json" >/dev/null 2>"$work/err.txt" || { tail -5 "$work/err.txt"; exit 1; }
frames=$(python3 -c "import json;print(json.load(open('$work/dump.json'))['frame'])")
callgrind_annotate --inclusive=yes "$work/cg.out" 2>/dev/null >"$work/annotate.txt"
ir=$(grep -m1 '^summary:' "$work/cg.out" | awk '{print $2}')
tick=$(grep -m1 'Engine::tick(long)' "$work/annotate.txt" | awk '{gsub(",", "", $1); print $1}')
echo "frames: $frames  per frame: $((tick / frames)) instructions (the whole process with the script: $((ir / frames)))"
echo "top costs inside the frame (inclusive):"
grep -E '^\s*[0-9,]+ ' "$work/annotate.txt" | grep -vE 'json|Automation|StateDump|Dump|_Rb_tree|malloc|operator (new|delete)|free|std_function|invoke.h|libc|main|App.cpp|ld-linux|initializer_list|Engine::Engine' | head -16 | cut -c1-160
