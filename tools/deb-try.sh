#!/usr/bin/env bash
# The .deb on a fresh Debian bookworm: makes the package (cpack -G DEB in BUILDDIR), makes a
# bare bookworm root with mmdebstrap from the mirror this machine's apt uses, and in a chroot
# there installs the package with apt-get, runs the game headless and offscreen (a screenshot
# of the first screen, copied out), and removes it again, checking that nothing of it stays.
#   tools/deb-try.sh [BUILDDIR] [OUTDIR]      as root; needs mmdebstrap (apt-get install mmdebstrap)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
out=$(mkdir -p "${2:-$build/deb-try}" && cd "${2:-$build/deb-try}" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "deb-try: run as root (chroot)" >&2; exit 1; }
command -v mmdebstrap >/dev/null || { echo "deb-try: needs mmdebstrap (apt-get install mmdebstrap)" >&2; exit 1; }

(cd "$build" && rm -f crease_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/crease_*.deb)
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/* 2>/dev/null | grep -oE 'https?://[^ ]+/debian/?( |$)' | head -1 | tr -d ' ' || true)
mirror=${mirror:-http://deb.debian.org/debian}
root=$(mktemp -d)
cleanup() { umount "$root/proc" 2>/dev/null || true; rm -rf "$root"; }
trap cleanup EXIT

echo "deb-try: a bare bookworm from $mirror"
mmdebstrap --quiet --variant=apt bookworm "$root" "$mirror"
cp "$deb" "$root/root/"
mount -t proc proc "$root/proc"
chroot "$root" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  before=$(dpkg -l | grep -c "^ii")
  apt-get update -qq  # mmdebstrap leaves no package lists behind
  apt-get install -y -qq ./root/crease_*.deb >/tmp/install.txt
  echo "installed: $(dpkg -s crease | grep ^Version), $(( $(dpkg -l | grep -c "^ii") - before )) packages with it, on $before"
  useradd -m player
  su player -c "cd /tmp && crease --headless --frames 60 --dump-state /tmp/state.json 2>/dev/null && crease --offscreen --frames 60 --screenshot /tmp/first-screen.png 2>/dev/null"
  grep -m1 "assets from" /home/player/.local/share/crease/crease.log
  ! grep -m3 "is missing" /home/player/.local/share/crease/crease.log
  echo "ran headless and offscreen; saved in ~/.local/share/crease: $(ls /home/player/.local/share/crease | tr "\n" " ")"
  apt-get remove -y -qq crease >/dev/null
  for f in /usr/bin/crease /usr/share/crease /usr/share/applications/crease.desktop /usr/share/icons/hicolor/48x48/apps/crease.png; do
    [ ! -e "$f" ] || { echo "left behind: $f"; exit 1; }
  done
  apt-get autoremove -y -qq >/dev/null
  echo "removed; $(dpkg -l | grep -c "^ii") packages left"
'
cp "$root/tmp/first-screen.png" "$root/tmp/state.json" "$out/"
echo "deb-try: $(basename "$deb") installs, runs and is removed on bookworm; the first screen is in $out/first-screen.png"
