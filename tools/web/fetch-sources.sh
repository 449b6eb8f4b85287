#!/usr/bin/env bash
# Gets the Debian source packages the web build needs and emscripten lacks (SDL2, SQLite,
# FreeType, libogg, libvorbis) into $1/src, through a source list and apt state of its own
# inside $1: the machine's apt set-up is read (its mirrors) but never changed.
set -euo pipefail
mkdir -p "$1"
out="$(cd "$1" && pwd)"
apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out/src"

# deb-src twins of the machine's Debian mirrors (deb822 or one-line lists).
list="$apt_dir/sources.list"
: >"$list"
{
  cat /etc/apt/sources.list 2>/dev/null || true
  for f in /etc/apt/sources.list.d/*.list; do if [ -f "$f" ]; then cat "$f"; fi; done
} | awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' >>"$list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; FS = "\n" }
       { uris = ""; suites = ""; comps = ""; signed = "";
         for (i = 1; i <= NF; i++) {
           if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
           if ($i ~ /^Suites:/) { suites = $i; sub(/^Suites:[ \t]*/, "", suites) }
           if ($i ~ /^Components:/) { comps = $i; sub(/^Components:[ \t]*/, "", comps) }
           if ($i ~ /^Signed-By:/) { signed = $i; sub(/^Signed-By:[ \t]*/, "", signed) }
         }
         if (uris !~ /debian/) next;
         n = split(suites, s, " ");
         for (j = 1; j <= n; j++)
           printf "deb-src %s%s %s %s\n", (signed != "" ? "[signed-by=" signed "] " : ""), uris, s[j], comps }' "$f" >>"$list"
done
[ -s "$list" ] || { echo "web: no Debian mirror in the machine's apt sources"; exit 1; }

apt_opts=(
  -o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State=$apt_dir" -o "Dir::State::Lists=lists"
  -o "Dir::Cache=$apt_dir/cache" -o "Dir::State::Status=/var/lib/dpkg/status"
  -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root"
)
apt-get "${apt_opts[@]}" -qq update
cd "$out/src"
for pkg in libsdl2 sqlite3 freetype libogg libvorbis; do
  if ! ls -d "$pkg"-[0-9]*/ >/dev/null 2>&1; then
    apt-get "${apt_opts[@]}" -qq source "$pkg" >/dev/null
  fi
done
ls -d */
