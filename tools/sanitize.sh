#!/usr/bin/env bash
# Builds the game, the content generator and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (with its float-to-integer overflow check, which GCC keeps out of
# "undefined") into their own folder and runs every test there.
#   tools/sanitize.sh [BUILDDIR] [ctest arguments...]     (default build-sanitize)
# Any report from our code fails the test that met it. The GL driver's own leaks (Mesa keeps
# a few small blocks per context for the life of the process, and the loader unloads the
# driver before LeakSanitizer looks, so they show as "<unknown module>") are kept out: the tests
# run with tools/sanitize/keep-modules.c preloaded, so the driver stays loaded and its blocks
# reachable and named, and tools/sanitize/lsan.supp names its libraries. Ours still show.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-sanitize}")  # whole: the tests run from inside it
[[ $# -gt 0 ]] && shift
jobs=${JOBS:-6}

flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}

# verify_asan_link_order=0: the preloaded shim comes before the sanitizer's runtime.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:verify_asan_link_order=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tools/sanitize/lsan.supp:print_suppressions=0}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" -DCREASE_BENCH=OFF
cmake --build "$build" -j"$jobs"
cc -shared -fPIC -O1 -o "$build/keep-modules.so" "$here/tools/sanitize/keep-modules.c"
cd "$build"
LD_PRELOAD="$build/keep-modules.so" ctest -j"$jobs" --output-on-failure "$@"
