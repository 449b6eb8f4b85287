#!/usr/bin/env bash
# The long run of the tournament checks (not in ctest): whole autoplayed tournaments on many
# seeds, the side and difficulty going round, every card, replay, result, coin amount and
# points-table rule checked as test_endtoend checks its short ones.
#   tools/tournament-soak.sh [SEEDS] [OVER_INDEX] [BUILDDIR]    (default 8 seeds, 3 = 20 overs)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-8}
over=${2:-3}
build=${3:-build}
bin="$build/tests/test_endtoend"
[ -x "$bin" ] || { echo "no $bin: build first" >&2; exit 1; }
CREASE_SOAK_SEEDS=$seeds CREASE_SOAK_OVER_INDEX=$over CREASE_SOAK_PARALLEL=${CREASE_SOAK_PARALLEL:-2} \
  "$bin" --gtest_also_run_disabled_tests --gtest_filter='*Soak*'
