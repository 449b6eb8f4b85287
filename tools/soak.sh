#!/usr/bin/env bash
# Plays many whole matches with --autoplay, headless, and checks every one as the matchplay
# test does (each delivery over within its bound, every struck ball back or over the rope,
# the result reached), and, over all of them, that catches and run-outs occur (stumpings are
# counted: batsmen who play at every ball rarely leave one to the keeper).
#   tools/soak.sh [FIRST-LAST] [OVERS] [BUILDDIR]     (default: 1-40, 10 overs, build; hard, or
#   CREASE_SOAK_DIFFICULTY=0|1|2)
# Seeds run four at a time; a failing seed prints its checks.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-1-40}"
overs="${2:-10}"
build="${3:-build}"
test="$build/tests/test_matchplay"
[ -x "$test" ] || { echo "build the tests first: ./setup.sh test"; exit 1; }
first="${seeds%-*}"
last="${seeds#*-}"
log="$(mktemp -d)"
failed=0
run() {  # one range of seeds
  CREASE_SOAK_SEEDS="$1" CREASE_SOAK_OVERS="$overs" "$test" --gtest_filter='AutoplayedMatches.EveryDelivery*' >"$log/$1.txt" 2>&1
}
pids=()
for ((s = first; s <= last; s += 10)); do
  e=$((s + 9 < last ? s + 9 : last))
  run "$s-$e" &
  pids+=($!)
  if ((${#pids[@]} == 4)); then
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
    pids=()
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
grep -h "^dismissals:" "$log"/*.txt || true
# The rarer dismissals over the whole soak, not per range.
for how in "Caught out" "after a throw" "stumped"; do
  total=$( (grep -ho "$how [0-9]*" "$log"/*.txt || true) | awk "{s += \$NF} END {print s + 0}")
  echo "$how: $total"
  if [ "$total" -eq 0 ] && [ "$how" != "stumped" ]; then
    echo "no '$how' over seeds $seeds"
    failed=1
  fi
done
if ((failed)); then
  grep -h -B2 -A12 "Failure" "$log"/*.txt | head -200
  echo "soak FAILED (logs in $log)"
  exit 1
fi
rm -rf "$log"
echo "soak passed: seeds $seeds, $overs overs"
