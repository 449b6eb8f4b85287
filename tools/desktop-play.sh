#!/usr/bin/env bash
# A person's match in a real window: under a virtual X server (Xvfb) the game opens its
# window and xdotool plays it with the mouse and the keyboard as a player would: clicks for
# taps (the tournament, the side, the points table, the set-up, the toss, the line-ups, tap
# to play), a drag for the stroke's swipe (the stroke it played is checked, whatever became of
# the ball), and Escape as the back key (skipping the ground's
# fly-over, opening the pause menu and leaving it again). The game's script only watches:
# after each step it writes a dump, and this script waits for that dump before its next
# input, so every click lands on the screen it is meant for. Exit status 0 when every step
# was reached.
#   tools/desktop-play.sh [BUILDDIR]           needs the Debian packages xvfb and xdotool
set -euo pipefail
build=${1:-build}
game="$build/crease"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "needs $t (apt-get install xvfb xdotool)" >&2; exit 1; }; done
work=$(mktemp -d)
display=":$((90 + RANDOM % 100))"
cleanup() {
  [ -n "${gamepid:-}" ] && kill "$gamepid" 2>/dev/null || true
  [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.txt" 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The watcher: one dump per step, in order. Seed 3: the player wins the toss.
steps=(menu team table setup flyover toss tossresult openers walkin bowler pitch delivery stroke pause resumed)
watch=(
  "frontend.state MAIN_MENU" "frontend.state SELECT_TEAM_TOUR" "frontend.state GROUP_POINTS_TABLE"
  "frontend.state TOUR_TEAMS_MATCH" "ingame.state SHOW_ENTIRE_GROUND_VIEW" "ingame.state TOSS_SCREEN"
  "ingame.state TOSS_RESULT" "frontend.state START_BATSMAN_SELECT_SCREEN" "ingame.state BATSMAN_ENTERING_GROUND"
  "frontend.state BOWLER_SELECT_SCREEN" "ingame.state SHOW_PITCH" "ingame.state READY_TO_PLAY"
  "ingame.batsman.strokes 1" "frontend.state PAUSE_MENU" "frontend.state INGAME")
{
  echo 'pref GameFirstStart 2'
  echo 'pref unbiasedTimer "99999999999"'
  echo 'pref showBattingtutorial -1'
  for i in "${!steps[@]}"; do
    echo "until ${watch[$i]} 60"
    echo "dump $work/${steps[$i]}.json"
  done
  echo 'frames 30'
  echo "dump $work/done.json"
} >"$work/watch.txt"

"$game" --size 960x640 --data-dir "$work/data" --ads off --seed 3 --clock 1798761600 --script "$work/watch.txt" \
  >"$work/out.txt" 2>"$work/err.txt" &
gamepid=$!
win=$(xdotool search --sync --onlyvisible --name '^Crease$' | head -1)

step() {  # waits for a step's dump: the screen it names is up
  for _ in $(seq 1200); do
    [ -f "$work/$1.json" ] && { echo "reached: $1"; return 0; }
    kill -0 "$gamepid" 2>/dev/null || { echo "the game ended before: $1" >&2; grep -v ALSA "$work/err.txt" | tail -3 >&2; exit 1; }
    sleep 0.05
  done
  echo "not reached: $1" >&2
  exit 1
}
click() { xdotool mousemove --window "$win" "$1" "$2" sleep 0.05 click 1; }  # the window is 960 x 640: virtual units
escape() { xdotool key --window "$win" Escape; }
drag() {  # a swipe: press, move in steps, release
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for k in 1 2 3 4 5 6; do
    xdotool mousemove --window "$win" $(($1 + ($3 - $1) * k / 6)) $(($2 + ($4 - $2) * k / 6)) sleep 0.015
  done
  xdotool mouseup 1
}

step menu;       sleep 0.3; click 215 325       # the tournament
step team;       sleep 0.3; click 907 586       # this side, continue
step table;      sleep 0.3; click 914 594       # the points table, continue
step setup;      sleep 0.3; click 907 586       # 3 overs, easy: play
step flyover;    sleep 1.0; escape              # the back key skips the fly-over
step toss;       sleep 0.3; click 77 581        # skip the toss
step tossresult; sleep 0.5; click 350 403       # won it: bat
step openers;    sleep 0.5; click 907 586       # the openers as shown
step walkin;     sleep 0.5; escape              # the back key skips the walk-in
step bowler;     sleep 0.5; click 907 586       # the computer's bowler: continue
step pitch;      sleep 0.5; click 870 515       # tap to play
step delivery;   sleep 0.9; drag 480 420 480 250  # a straight swipe up the pitch
step stroke;     sleep 0.5; escape              # the swipe was played; the back key: pause
step pause;      sleep 0.5; escape              # and again: resume
step resumed
step done
kill -TERM "$gamepid"
wait "$gamepid" || true
gamepid=
python3 - "$work" <<'PY'
import json, sys
d = json.load(open(sys.argv[1] + "/done.json"))
g = d["ingame"]
b = json.load(open(sys.argv[1] + "/stroke.json"))["ingame"]["batsman"]
print("stroke:", b["stroke"], b["timing"], " striker:", g["striker"], " time scale:", d["time"]["scale"])
assert b["stroke"], "the drag played no stroke"
assert d["frontend"]["state"] == "INGAME", d["frontend"]["state"]
PY
echo "desktop play: every step reached"
