#!/usr/bin/env bash
# Renders the match's opening screens offscreen at 960 x 640, for review:
#   tools/match-shots.sh [OUTDIR]     (default: build/match-shots)
# The fly-over, the toss, the toss result (a won toss and a lost one) and the pitch view.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/match-shots}"
mkdir -p "$out"
game=build/crease
[ -x "$game" ] || { echo "build the game first: ./setup.sh"; exit 1; }

shot() {  # name, script, extra arguments...
  local name="$1" script="$2"
  shift 2
  local data
  data="$(mktemp -d)"
  printf '%b' "$script" > "$data/script.txt"
  "$game" --offscreen --size 960x640 --data-dir "$data" --ads off --clock 1798761600 --script "$data/script.txt" "$@" \
    2>"$data/err.txt" || { echo "$name failed:"; grep -v ALSA "$data/err.txt" | tail -3; }
  rm -rf "$data"
  echo "$out/$name.png"
}

# A returning player launches a tournament match (Pakistan, 10 overs, hard).
launch='pref GameFirstStart 2\npref unbiasedTimer "99999999999"\npref FirstLaunch 1\nframes 3\n'
launch+='tap 215 325\nuntil frontend.state SELECT_TEAM_TOUR 2\nframes 1\ntap 700 336\nframes 1\n'
launch+='tap 907 586\nuntil frontend.state GROUP_POINTS_TABLE 2\nframes 1\ntap 914 594\nuntil frontend.state TOUR_TEAMS_MATCH 2\n'
launch+='frames 1\ntap 495 510\nframes 1\ntap 772 520\nframes 1\ntap 907 586\nuntil ingame.state SHOW_ENTIRE_GROUND_VIEW 5\n'

shot flyover "${launch}wait 4\nscreenshot $out/flyover.png\n" --seed 3
shot toss "${launch}frames 2\ntap 40 586\nuntil ingame.state TOSS_SCREEN 2\nwait 1.5\nscreenshot $out/toss.png\n" --seed 3
shot toss_result_won "${launch}frames 2\ntap 40 586\nuntil ingame.state TOSS_SCREEN 2\nframes 2\ntap 77 581\nuntil ingame.state TOSS_RESULT 10\nframes 3\nscreenshot $out/toss_result_won.png\n" --seed 3
shot toss_result_lost "${launch}frames 2\ntap 40 586\nuntil ingame.state TOSS_SCREEN 2\nframes 2\ntap 77 581\nuntil ingame.state TOSS_RESULT 10\nframes 3\nscreenshot $out/toss_result_lost.png\n" --seed 2
# The pitch view needs the line-up screens to pass; --autoplay passes them.
shot pitch_view "${launch}until ingame.state SHOW_PITCH 60\nwait 1\nscreenshot $out/pitch_view.png\n" --seed 3 --autoplay
