#!/usr/bin/env bash
# Plays seeded autoplayed tournaments headless and prints one checksum a run: the ball-by-ball
# record of every match played and the frame the run ended on. A change that must not change
# the cricket leaves every line the same.
#   tools/match-checksums.sh [BUILDDIR] [SEEDS] [OVER_INDICES]   (default build, "3 5 7 11 20", "0 2")
# An over index is the set-up's choice: 0 = 3 overs, 1 = 5, 2 = 10, 3 = 20.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seeds=${2:-3 5 7 11 20}
overs=${3:-0 2}
bin="$build/crease"
[ -x "$bin" ] || { echo "no $bin: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
overX=(495 590 495 590)
overY=(440 440 510 510)
run() {
  local seed=$1 over=$2 dir="$work/s$1-o$2"
  mkdir -p "$dir/data"
  {
    echo "until frontend.state SELECT_TEAM_TOUR 30"
    echo "frames 1"
    for ((i = 0; i < seed % 8; ++i)); do echo "tap 700 336"; done
    echo "until frontend.state TOUR_TEAMS_MATCH 30"
    echo "frames 1"
    echo "tap ${overX[$over]} ${overY[$over]}"
    echo "tap 772 $((430 + 45 * (seed % 3)))"
    echo "frames 2147483647"
  } >"$dir/script"
  "$bin" --headless --autoplay --ads off --seed "$seed" --clock 1798761600 --data-dir "$dir/data" \
    --script "$dir/script" --dump-state "$dir/dump.json" >"$dir/out" 2>&1 || {
    echo "seed $seed overs $over: the run failed" >&2; cat "$dir/out" >&2; return 1; }
  python3 - "$dir/dump.json" "$seed" "$over" <<'PY'
import hashlib, json, sys
d = json.load(open(sys.argv[1]))
m = d.get("matches", [])
balls = sum(len(x.get("deliveries", [])) for x in m)
h = hashlib.md5(json.dumps([d.get("frame"), [x.get("deliveries") for x in m], [x.get("result") for x in m]],
                           sort_keys=True).encode()).hexdigest()
print(f"seed {sys.argv[2]} over-index {sys.argv[3]}: {len(m)} matches, {balls} balls, frame {d.get('frame')}, {h}")
PY
}
jobs=()
for s in $seeds; do for o in $overs; do
  ( run "$s" "$o" >"$work/line-$s-$o" ) &
  jobs+=($!)
done; done
status=0
for j in "${jobs[@]}"; do wait "$j" || status=1; done
for s in $seeds; do for o in $overs; do cat "$work/line-$s-$o"; done; done
exit $status
