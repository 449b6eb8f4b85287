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
rich='pref GameFirstStart 2\npref unbiasedTimer "99999999999"\npref FirstLaunch 1\npref TotalCoinsEarned 4200\nframes 3\n'
shot team_choice "${rich}tap 215 325\nframes 3\nscreenshot $out/team_choice.png\n"
# Before the game starts, so the standing it loads is this one: England's group after a round,
# two sides level on points and ordered by net run rate.
standing='pref GameFirstStart 2\npref unbiasedTimer "99999999999"\npref FirstLaunch 1\npref TotalCoinsEarned 4200\n'
standing+='pref ShowTournamentTeamSelectScreen 1\npref playerTournamentRoundIndex 1\npref TournamentplayerTeamIndex 5\n'
standing+='pref GroupTable10 1\npref GroupTable13 2\npref GroupTable01 1\npref GroupTable31 1\npref GroupTable20 1\npref GroupTable23 2\n'
for cell in 10:131 11:120 12:118 13:120 00:118 01:120 02:131 03:120 20:146 21:120 22:121 23:120 30:112 31:120 32:135 33:120; do
  standing+="pref GroupRunRate${cell%%:*} ${cell##*:}\n"
done
shot points_table "${standing}frames 3\ntap 215 325\nframes 3\ntap 385 438\nframes 3\nscreenshot $out/points_table.png\n"
shot points_table_1080 "${rich}pref ShowTournamentTeamSelectScreen 1\npref playerTournamentRoundIndex 1\nframes 1\ntap 215 325\nframes 3\ntap 385 438\nframes 3\nscreenshot $out/points_table_1080.png\n" --size 1920x1080
shot continue_question "${rich}pref ShowTournamentTeamSelectScreen 1\npref playerTournamentRoundIndex 1\nframes 1\ntap 215 325\nframes 3\nscreenshot $out/continue_question.png\n"
shot match_setup "${rich}tap 215 325\nframes 3\ntap 907 586\nframes 3\ntap 914 594\nframes 3\ntap 590 440\nframes 2\ntap 772 475\nframes 3\nscreenshot $out/match_setup.png\n"
shot result_loss "${returning}frames 2\nscreenshot $out/result_loss.png\n" --screen GAME_DECISION
shot store_premium "${rich}tap 530 289\nframes 3\nscreenshot $out/store_premium.png\n"
shot store_premium_success "${rich}tap 530 289\nframes 3\ntap 691 383\nframes 3\nscreenshot $out/store_premium_success.png\n"
shot store_batting_locked "${rich}tap 530 289\nframes 3\ntap 359 155\nframes 3\ntap 719 240\nframes 3\ntap 485 383\nframes 3\nscreenshot $out/store_batting_locked.png\n"
shot store_bowling "${rich}tap 530 289\nframes 3\ntap 504 155\nframes 3\nscreenshot $out/store_bowling.png\n"
shot store_bowling_insufficient "${rich}tap 530 289\nframes 3\ntap 504 155\nframes 3\ntap 719 400\nframes 3\nscreenshot $out/store_bowling_insufficient.png\n"
shot store_from_pause "${rich}tap 481 380\nframes 3\nscreenshot $out/store_from_pause.png\n" --screen PAUSE_MENU
shot daily_bonus_day4 "${returning}pref TempCurrentDate 3\npref BonusClaimed 0\nframes 2\nscreenshot $out/daily_bonus_day4.png\n" --screen DAILY_BONUS
shot main_menu_rich "${returning}pref TotalCoinsEarned 1000000000\nframes 2\nscreenshot $out/main_menu_rich.png\n"
shot store_rich "${rich}pref TotalCoinsEarned 98765432\ntap 530 289\nframes 3\ntap 359 155\nframes 3\nscreenshot $out/store_rich.png\n"
# The win and tie results need a match's outcome: test_tournament's ResultShot draws them
# (CREASE_SHOT_DIR=DIR keeps the pictures).
# The match's line-up screens, innings-end card and scorecard, over a match in progress:
# test_lineups' LineUpShot draws them.
lineups="$(dirname "$game")/tests/test_lineups"
if [ -x "$lineups" ]; then
  CREASE_SHOT_DIR="$(cd "$out" && pwd)" "$lineups" --gtest_filter='LineUpShot.*' >/dev/null 2>&1 || echo "line-up screens failed"
  for n in lineup_openers lineup_new_batsman lineup_bowler innings_end scorecard_batting scorecard_bowling; do echo "$out/$n.png"; done
else
  echo "build test_lineups for the line-up screens"
fi
