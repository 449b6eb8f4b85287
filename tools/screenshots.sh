#!/usr/bin/env bash
# Renders the front end's screens offscreen into a folder, for review:
#   tools/screenshots.sh [OUTDIR]     (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
mkdir -p "$out"
game=build/crease
[ -x "$game" ] || { echo "build the game first: ./setup.sh"; exit 1; }

shot() {  # name, script, extra arguments...
  local name="$1" script="$2"
  shift 2
  local data
  data="$(mktemp -d)"
  printf '%b' "$script" > "$data/script.txt"
  "$game" --offscreen --data-dir "$data" --ads off --clock 1798761600 --script "$data/script.txt" "$@" 2>"$data/err.txt" || { echo "$name failed:"; grep -v ALSA "$data/err.txt" | tail -3; }
  rm -rf "$data"
  echo "$out/$name.png"
}

claim='until frontend.state DAILY_BONUS 2\ntap 699 412\nuntil frontend.state MAIN_MENU 2\nframes 2\n'
shot daily_bonus "frames 3\nscreenshot $out/daily_bonus.png\n"
shot main_menu "${claim}screenshot $out/main_menu.png\n"
shot exit_confirmation "${claim}back\nframes 2\nscreenshot $out/exit_confirmation.png\n"
shot settings "${claim}tap 460 595\nframes 3\nscreenshot $out/settings.png\n"
shot help_batting "${claim}tap 310 595\nframes 3\nscreenshot $out/help_batting.png\n"
shot help_bowling "${claim}tap 310 595\nframes 3\ntap 489 106\nframes 3\nscreenshot $out/help_bowling.png\n"
shot about "${claim}tap 235 595\nframes 3\nscreenshot $out/about.png\n"
returning='pref GameFirstStart 2\npref unbiasedTimer "99999999999"\nframes 3\n'
shot pause_menu "${returning}screenshot $out/pause_menu.png\n" --screen PAUSE_MENU
shot return_confirmation "${returning}tap 481 450\nframes 3\nscreenshot $out/return_confirmation.png\n" --screen PAUSE_MENU
