#!/usr/bin/env bash
# Renders a delivery's moments offscreen at 960 x 640, for review, each with the state dump
# taken with it (ingame.camera names the mode, the camera drawn and where it draws the
# moment's subject):
#   tools/delivery-shots.sh [OUTDIR] [BUILDDIR]     (default: build/delivery-shots, build)
# The pitch view, the bowler's run-up, the ball struck and chased (1 and 2 s on), a stadium
# camera on the chase, the batsmen's run in its inset, the umpire's signal, the dismissed
# batsman's banner with the duck, the replay of a six (0.3 and 0.9 s into it), a wide's, a four's and
# an out's signals behind their announcements, and the crowd up as a four reaches the rope. The computer plays both
# sides (--autoplay); a moment the match does not reach within its time is reported and skipped.
set -uo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/delivery-shots}"
build="${2:-build}"
mkdir -p "$out"
game="$build/crease"
[ -x "$game" ] || { echo "build the game first: ./setup.sh"; exit 1; }

# A returning player launches a tournament match; the computer passes every screen.
launch='pref GameFirstStart 2\npref unbiasedTimer "99999999999"\npref FirstLaunch 1\nframes 3\n'
launch+='tap 215 325\nuntil frontend.state SELECT_TEAM_TOUR 2\nframes 1\ntap 700 336\nframes 1\n'
launch+='tap 907 586\nuntil frontend.state GROUP_POINTS_TABLE 2\nframes 1\ntap 914 594\nuntil frontend.state TOUR_TEAMS_MATCH 2\n'
launch+='frames 1\ntap 495 510\nframes 1\ntap 772 520\nframes 1\ntap 907 586\nuntil ingame.state SHOW_ENTIRE_GROUND_VIEW 5\n'

status=0
shot() {  # name, what to wait for (script lines), seed
  local name="$1" wait="$2" seed="$3" data
  data="$(mktemp -d)"
  printf '%b' "${launch}${wait}screenshot $out/$name.png\ndump $out/$name.json\n" > "$data/script.txt"
  if "$game" --offscreen --size 960x640 --data-dir "$data" --ads off --clock 1798761600 --seed "$seed" --autoplay \
      --script "$data/script.txt" 2>"$data/err.txt"; then
    echo "$out/$name.png"
  else
    echo "$name: not reached ($(grep -v ALSA "$data/err.txt" | tail -1))"
    status=1
  fi
  rm -rf "$data"
}

shot pitch_view 'until ingame.state SHOW_PITCH 90\nwait 1\n' 3
shot runup 'until ingame.camera.mode FOLLOW_BOWLER 120\nwait 1.2\n' 3
shot struck 'until ingame.camera.mode SMOOTH_FOLLOW_BALL 150\nwait 0.3\n' 3
shot chase_1s 'until ingame.camera.mode SMOOTH_FOLLOW_BALL 150\nwait 1\n' 5
shot chase_2s 'until ingame.camera.mode SMOOTH_FOLLOW_BALL 150\nwait 2\n' 5
shot stadium_camera 'until ingame.camera.mode SWITCH_TO_NEAREST_STADIUM_CAMERA 300\nwait 0.1\n' 3
shot running 'until ingame.camera.mode SWITCH_TO_NEAREST_STADIUM_CAMERA 300\nwait 1.2\n' 6
# --autoplay skips a replay a second in, as a brisk player does: both shots come before.
shot replay_start 'until ingame.replay.showing true 600\nwait 0.3\n' 6
shot replay_late 'until ingame.replay.showing true 600\nwait 0.9\n' 6
shot umpire_signal 'until ingame.camera.mode SHOW_UMPIRE_DECISION 150\nwait 0.6\n' 5
shot banner_duck 'until ingame.effect.effect DUCK_ANIMATION 150\nwait 0.7\n' 5
# The announcements over the live scene: the umpire signalling behind the word's frame.
shot umpire_wide 'until ingame.umpire.decision WIDE 400\nwait 0.5\n' 3
shot umpire_four 'until ingame.umpire.decision FOUR 600\nwait 0.5\n' 3
shot umpire_out 'until ingame.umpire.decision OUT 400\nwait 0.5\n' 5
shot rope_crowd 'until ingame.effect.effect EFFECT_4_RUNS 600\nwait 0.2\n' 3
exit $status
