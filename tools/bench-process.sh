#!/usr/bin/env bash
# Whole-process figures of the front end, medians of RUNS runs (default 20):
#   exec to the first main-menu frame drawn whole, offscreen (the exit left out); cold start
#   to the first main-menu frame, offscreen and headless (--frames 1: start-up, one frame and
#   the exit); peak resident memory of an offscreen main-menu run of 300 frames;
#   the size of the generated assets; peak resident memory of a whole autoplayed 3-over
#   match, offscreen at 960 x 640 and headless (one run each: a match takes seconds); the
#   same headless match driven by `until` against the same frames run by `frames`.
#   tools/bench-process.sh [BUILDDIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-20}
game="$build/crease"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A returning player: the daily bonus is not in the way of the menu.
printf 'pref unbiasedTimer \"99999999999\"\npref GameFirstStart 2\nframes 1\n' >"$data/seed.txt"
"$game" --headless --data-dir "$data" --script "$data/seed.txt" >/dev/null 2>&1

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# One figure per run from /usr/bin/time: wall seconds or peak kilobytes.
measure() {
  local field=$1
  shift
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o "$data/time.txt" "$game" --data-dir "$data" --ads off "$@" >/dev/null 2>&1
    if [ "$field" = wall ]; then awk '{print $1 * 1000}' "$data/time.txt"; else awk '{print $2 / 1024}' "$data/time.txt"; fi
  done | median
}

# Wall time has 10 ms steps in /usr/bin/time; the shell's clock is finer.
measure_wall() {
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$game" --data-dir "$data" --ads off "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000))
  done | median | awk '{printf "%.0f\n", $1 / 1000}'
}

# Exec to the first main-menu frame drawn whole (its pictures decoded and uploaded), the exit
# left out: the game prints the wall clock once that frame is presented (CREASE_FIRST_FRAME).
first_frame() {
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    t1=$(CREASE_FIRST_FRAME=1 "$game" --data-dir "$data" --ads off --offscreen --frames 60 2>&1 >/dev/null |
      awk '/^first drawn frame at/ {print $5}')
    [ -n "$t1" ] && echo $(((t1 - t0) / 1000))
  done | median | awk '{printf "%.0f\n", $1 / 1000}'
}

echo "exec to the first drawn main-menu frame, offscreen: $(first_frame) ms"
echo "cold start to the main menu, offscreen: $(measure_wall --offscreen --frames 1) ms"
echo "cold start to the main menu, headless:  $(measure_wall --headless --frames 1) ms"
echo "peak RSS, offscreen main menu, 300 frames: $(measure rss --offscreen --frames 300) MB"
echo "assets: $(du -sm "$build/assets" | cut -f1) MB ($(du -sb "$build/assets" | cut -f1) bytes)"

# A whole match, played by the computer for both sides, from the menu to its result.
cat >"$data/match.txt" <<'EOF2'
until frontend.state TOUR_TEAMS_MATCH 60
until frontend.state GAME_DECISION 7200
frames 2
EOF2
for mode in offscreen headless; do
  rm -rf "$data/m" && mkdir -p "$data/m"
  cp "$data/prefs.sqlite" "$data/m/" 2>/dev/null || true
  /usr/bin/time -f '%e %M' -o "$data/time.txt" "$game" --$mode --size 960x640 --data-dir "$data/m" --ads off --autoplay \
    --seed 7 --script "$data/match.txt" >/dev/null 2>&1
  echo "peak RSS, an autoplayed 3-over match, $mode: $(awk '{print int($2 / 1024)}' "$data/time.txt") MB ($(awk '{print $1}' "$data/time.txt") s)"
done

# The harness's share: the headless match above reads its `until` path after every frame; the
# same run again as one `frames` command (the same seed plays the same frames).
rm -rf "$data/m" && mkdir -p "$data/m"
cp "$data/prefs.sqlite" "$data/m/" 2>/dev/null || true
t0=$(date +%s%N)
"$game" --headless --data-dir "$data/m" --ads off --autoplay --seed 7 --script "$data/match.txt" \
  --dump-state "$data/until.json" >/dev/null 2>&1
t1=$(date +%s%N)
frames=$(python3 -c "import json;print(json.load(open('$data/until.json'))['frame'])")
printf 'frames %s\n' "$frames" >"$data/frames.txt"
rm -rf "$data/m" && mkdir -p "$data/m"
cp "$data/prefs.sqlite" "$data/m/" 2>/dev/null || true
t2=$(date +%s%N)
"$game" --headless --data-dir "$data/m" --ads off --autoplay --seed 7 --script "$data/frames.txt" >/dev/null 2>&1
t3=$(date +%s%N)
echo "headless match of $frames frames: by until $(((t1 - t0) / 1000000)) ms, by frames $(((t3 - t2) / 1000000)) ms"
