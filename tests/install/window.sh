#!/usr/bin/env bash
# The game in a real window under a virtual X server (Xvfb), driven by xdotool as a player's
# desktop would: the window resized to a wide and then a tall aspect, where clicks on the menu
# buttons at the stretched places still land on them; F11 and Alt+Enter in and out of full
# screen; and the size the window was left at is the size the next start opens at.
# The game's script only watches: it waits for each step's state (a click that missed its
# button times the script out, and the game exits 1) and writes a dump when it is reached,
# which this script waits for before its next input.
#   tests/install/window.sh BUILDDIR            needs the Debian packages xvfb and xdotool
set -euo pipefail
build=${1:?usage: window.sh BUILDDIR}
game="$build/crease"
for t in Xvfb xdotool; do command -v $t >/dev/null || { echo "needs $t: run ./setup.sh" >&2; exit 1; }; done
work=$(mktemp -d)
cleanup() {
  [ -n "${gamepid:-}" ] && kill "$gamepid" 2>/dev/null || true
  [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: the first free number from a random start (tests run side by side).
for n in $(seq $((200 + RANDOM % 300)) 600); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.txt" 2>&1 &
  xpid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool getmouselocation >/dev/null 2>&1 && break
  kill "$xpid" 2>/dev/null || true
  xpid=
done
[ -n "${xpid:-}" ] || { echo "no virtual X server would start" >&2; cat "$work/xvfb.txt" >&2; exit 1; }

# run NAME "PATH VALUE"...: starts the game with a watcher that dumps NAME-<i>.json at each step.
run() {
  local name=$1; shift
  {
    echo 'pref GameFirstStart 2'
    echo 'pref unbiasedTimer "99999999999"'
    local i=0
    for w in "$@"; do
      echo "until $w 60"
      echo "dump $work/$name-$i.json"
      i=$((i + 1))
    done
    echo 'frames 10000000'
  } >"$work/$name.txt"
  # No --size: the window opens at the size it remembers.
  "$game" --data-dir "$work/data" --ads off --seed 3 --clock 1798761600 --script "$work/$name.txt" \
    >"$work/out.txt" 2>"$work/err.txt" &
  gamepid=$!
  win=
  for _ in $(seq 1200); do  # up to 60 s for the window to show (a loaded machine is slow)
    win=$(xdotool search --onlyvisible --name '^Crease$' 2>/dev/null | head -1) && [ -n "$win" ] && break
    kill -0 "$gamepid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$win" ] || { echo "no window opened" >&2; grep -v ALSA "$work/err.txt" | tail -5 >&2; exit 1; }
}
step() {  # waits for a step's dump
  for _ in $(seq 1200); do
    [ -f "$work/$1.json" ] && return 0
    kill -0 "$gamepid" 2>/dev/null || { echo "the game ended before $1" >&2; grep -v ALSA "$work/err.txt" | tail -5 >&2; exit 1; }
    sleep 0.05
  done
  echo "not reached: $1" >&2
  exit 1
}
# A resize the game may not see when it lands as its window is still settling (a loaded
# machine): asked again each second until the game's dump of the step shows it.
resize() {  # resize W H STEP
  for _ in $(seq 20); do
    xdotool windowsize "$win" "$1" "$2"
    for _ in $(seq 20); do [ -f "$work/$3.json" ] && return 0; sleep 0.05; done
    kill -0 "$gamepid" 2>/dev/null || break
  done
  step "$3"
}
geometry() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }
# A click at a virtual-screen point, placed by the window's size as the game stretches it.
click() {
  local w h
  read -r w h < <(geometry | tr x ' ')
  xdotool mousemove --window "$win" $(($1 * w / 960)) $(($2 * h / 640)) sleep 0.05 click 1
}
quit() {
  kill -TERM "$gamepid"
  wait "$gamepid" || true
  gamepid=
}
expect() {  # expect WHAT GOT WANT
  [ "$2" = "$3" ] || { echo "$1: $2, not $3" >&2; exit 1; }
  echo "$1: $2"
}

run first "frontend.state MAIN_MENU" "screen.width 1200" "frontend.state SELECT_TEAM_TOUR" "screen.height 760" \
  "frontend.state GROUP_POINTS_TABLE" "screen.width 1280" "screen.width 600" "screen.width 1280" "screen.width 600"
step first-0
expect "first start" "$(geometry)" 960x640
resize 1200 450 first-1; sleep 0.3              # wide
click 215 325                                   # the tournament
step first-2; echo "wide: the tournament button took the click"
resize 600 760 first-3; sleep 0.3               # tall
click 907 586                                   # this side, continue
step first-4; echo "tall: the continue button took the click"
xdotool key --window "$win" F11
step first-5; echo "F11: full screen, 1280 x 800"
xdotool key --window "$win" F11
step first-6
xdotool key --window "$win" alt+Return
step first-7; echo "Alt+Enter: full screen, 1280 x 800"
xdotool key --window "$win" alt+Return
step first-8
expect "and back" "$(geometry)" 600x760
quit

run second "frontend.state MAIN_MENU" "screen.width 600" "screen.height 760"
step second-2
expect "second start" "$(geometry)" 600x760
quit
echo "window: resized, clicked, full screen and remembered"
