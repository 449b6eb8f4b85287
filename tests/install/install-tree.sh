#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a fresh prefix lays out the binary,
# its assets, the desktop entry (valid by desktop-file-validate) and the icon in every size;
# the installed binary, started from another working folder, finds its assets from where it
# is and saves under the XDG data folder.
#   tests/install/install-tree.sh BUILDDIR [CMAKE]
set -euo pipefail
build=$(cd "${1:?usage: install-tree.sh BUILDDIR [CMAKE]}" && pwd)
cmake=${2:-cmake}
command -v desktop-file-validate >/dev/null || { echo "needs desktop-file-validate (desktop-file-utils): run ./setup.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

prefix="$work/some prefix"  # a space, as a home folder may have
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.txt" || { cat "$work/install.txt" >&2; fail "cmake --install failed"; }

[ -x "$prefix/bin/crease" ] || fail "no bin/crease"
for d in TEXTURES SOUNDS FontSkin Prefabs Icon; do [ -d "$prefix/share/crease/$d" ] || fail "no share/crease/$d"; done
# Only the game: no test, tool or benchmark comes along.
extra=$(cd "$prefix" && find . -type f ! -path './share/crease/*' ! -path './share/icons/hicolor/*/apps/crease.png' \
  ! -path ./bin/crease ! -path ./share/applications/crease.desktop)
[ -z "$extra" ] || fail "installed beyond the game: $extra"

entry="$prefix/share/applications/crease.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=crease' "$entry" && grep -qx 'Icon=crease' "$entry" || fail "the entry does not start crease with its icon"

# Every icon is a PNG of the size of the folder it is in.
sizes=0
for icon in "$prefix"/share/icons/hicolor/*/apps/crease.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  read -r a b c d e f g h < <(od -An -tu1 -j16 -N8 "$icon")  # the header's width and height
  got="$(((a << 24) | (b << 16) | (c << 8) | d))x$(((e << 24) | (f << 16) | (g << 8) | h))"
  [ "$got" = "$size" ] || fail "$icon is $got"
  sizes=$((sizes + 1))
done
[ "$sizes" -ge 6 ] || fail "only $sizes icon sizes"
for s in 16x16 32x32 48x48 256x256; do [ -f "$prefix/share/icons/hicolor/$s/apps/crease.png" ] || fail "no $s icon"; done

# Started by its path from elsewhere, with the XDG data folder of a player.
mkdir -p "$work/elsewhere" "$work/xdg"
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/xdg" "$prefix/bin/crease" --headless --frames 60 \
  --dump-state "$work/state.json" 2>"$work/err.txt") || { cat "$work/err.txt" >&2; fail "the installed game did not run"; }
log="$work/xdg/crease/crease.log"
[ -f "$work/xdg/crease/prefs.sqlite" ] && [ -f "$log" ] || fail "nothing saved under XDG_DATA_HOME/crease"
grep -qF "assets from $prefix/share/crease" "$log" || fail "the assets were not looked for in the prefix: $(head -3 "$log")"
! grep -q "is missing" "$log" || fail "assets missing: $(grep -m3 'is missing' "$log")"
grep -q '^  "scene": "MainMenu",$' "$work/state.json" || fail "the installed game did not reach the menu"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into its working folder: $(ls -A "$work/elsewhere")"

# --assets still has the last word.
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/xdg2" "$prefix/bin/crease" --headless --frames 2 \
  --assets "$build/assets" 2>/dev/null)
grep -qF "assets from $build/assets" "$work/xdg2/crease/crease.log" || fail "--assets was not taken"
echo "install: $(find "$prefix" -type f | wc -l) files, the desktop entry valid, $sizes icon sizes, the installed game runs"
