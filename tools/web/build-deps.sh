#!/usr/bin/env bash
# Builds the C libraries of the web target (SDL2 for its audio, SQLite, FreeType, libogg and
# libvorbis) from their
# Debian sources in $1/src with emscripten, into the prefix $1/deps. Each is built once; a
# library whose archive is already there is left as it is.
set -euo pipefail
out="$(cd "$1" && pwd)"
src="$out/src"
prefix="$out/deps"
work="$out/deps-build"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$prefix/lib" "$prefix/include" "$work"

one_dir() { ls -d "$src/$1"-[0-9]*/ | head -1; }

# Configure-time test programs (try_run: libogg's type sizes) run in node. emcmake's own choice
# passes a flag newer nodes refuse (--experimental-wasm-threads), and a node with a global fetch
# makes this emscripten's output fetch its .wasm by URL, which fails for a file path: every run
# then "fails" and its exit status is taken for the answer. Plain node without fetch runs them.
node_bin="$(command -v node || echo /usr/bin/node)"
emulator="$node_bin"
if "$node_bin" --no-experimental-fetch -e 0 >/dev/null 2>&1; then emulator="$node_bin;--no-experimental-fetch"; fi
configure() {
  emcmake cmake "$@" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator"
}

if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "web: building SDL2"
  configure -S "$(one_dir libsdl2)" -B "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$work/sdl2.log" 2>&1
  cmake --build "$work/sdl2" -j "$jobs" >>"$work/sdl2.log" 2>&1
  cmake --install "$work/sdl2" >>"$work/sdl2.log" 2>&1
fi

if [ ! -f "$prefix/lib/libfreetype.a" ]; then
  echo "web: building FreeType"
  configure -S "$(one_dir freetype)" -B "$work/freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$work/freetype.log" 2>&1
  cmake --build "$work/freetype" -j "$jobs" >>"$work/freetype.log" 2>&1
  cmake --install "$work/freetype" >>"$work/freetype.log" 2>&1
fi

if [ ! -f "$prefix/lib/libogg.a" ]; then
  echo "web: building libogg"
  configure -S "$(one_dir libogg)" -B "$work/ogg" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF >"$work/ogg.log" 2>&1
  cmake --build "$work/ogg" -j "$jobs" >>"$work/ogg.log" 2>&1
  cmake --install "$work/ogg" >>"$work/ogg.log" 2>&1
fi

if [ ! -f "$prefix/lib/libvorbisfile.a" ]; then
  echo "web: building libvorbis"
  configure -S "$(one_dir libvorbis)" -B "$work/vorbis" -DBUILD_SHARED_LIBS=OFF \
    -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a" >"$work/vorbis.log" 2>&1
  cmake --build "$work/vorbis" -j "$jobs" >>"$work/vorbis.log" 2>&1
  cmake --install "$work/vorbis" >>"$work/vorbis.log" 2>&1
fi

if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  echo "web: building SQLite"
  # The Debian source is the whole tree: its own (native) tools make the one-file amalgamation.
  rm -rf "$work/sqlite"
  mkdir -p "$work/sqlite"
  (cd "$work/sqlite" && "$(one_dir sqlite3)configure" --disable-tcl >"$work/sqlite.log" 2>&1 &&
     make -j "$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1)
  # One thread, no extensions to load, no WAL (it needs shared memory, which a browser's file
  # system has not; the store falls back to a rollback journal).
  emcc -O2 -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$work/sqlite.log" 2>&1
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$prefix/include/"
fi
