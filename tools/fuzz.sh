#!/usr/bin/env bash
# Fuzzes one reader of outside bytes with libFuzzer (clang, AddressSanitizer, UBSan):
#   tools/fuzz.sh TARGET SECONDS [libFuzzer flags...]      (-fork=N: N processes at once)
#                 TARGET: prefs script glb png wav skin scene (or "list")
# Builds into build-fuzz/ (clang is installed if missing), starts from the corpus kept in
# fuzz/corpus/TARGET and the game's generated assets in build/ (build the game first), and
# folds what a clean run adds back into fuzz/corpus/TARGET. A crash leaves its input in
# build-fuzz/artifacts/ and the script exits non-zero; replay it with build-fuzz/fuzz/fuzz_TARGET FILE (or the replay
# program of an ordinary build, build/fuzz/fuzz_TARGET FILE).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
targets="prefs script glb png wav skin scene"
target=${1:-}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
if [[ -z $target || $target == list || " $targets " != *" $target "* ]]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS   (TARGET one of: $targets)"
  [[ $target == list ]] && exit 0 || exit 2
fi
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz.sh: SECONDS must be a whole number"; exit 2; }
assets=$here/build/assets
[[ -d $assets/TEXTURES && -x $here/build/crease ]] || { echo "fuzz.sh: build the game first (./setup.sh)"; exit 1; }

# clang and its fuzzing runtime (Debian: clang, libclang-rt-<version>-dev).
need_install=0
command -v clang++ >/dev/null || need_install=1
if [[ $need_install == 0 ]]; then
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null || need_install=1
fi
if [[ $need_install == 1 ]]; then
  sudo=""
  [[ $(id -u) == 0 ]] || sudo=sudo
  version=$(apt-cache policy clang 2>/dev/null | sed -n 's/.*Candidate: 1:\([0-9]*\).*/\1/p')
  $sudo apt-get install -y clang "libclang-rt-${version:-14}-dev"
fi

build=$here/build-fuzz
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here} cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCREASE_FUZZ=ON -DCREASE_TESTS=OFF -DCREASE_BENCH=OFF -DCREASE_TOOLS=OFF -DCREASE_FUZZ_ASSETS="$assets" >/dev/null
CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here} cmake --build "$build" -j"${JOBS:-6}" --target "fuzz_$target"

# The corpus kept in the repository (fuzz/corpus/TARGET: small inputs that reached new code,
# minimised) is where each run starts; build-fuzz/corpus/TARGET is this run's working copy.
kept=$here/fuzz/corpus/$target
corpus=$build/corpus/$target
seeds=$build/seeds/$target
rm -rf "$seeds"
mkdir -p "$kept" "$corpus" "$seeds" "$build/artifacts"
# Seeds: the real files this reader meets, whatever their size (the characters, grounds and
# toss models carry the skins, clips, events and node extras). Names may hold spaces.
files=()
add() { while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$@" -type f -print0 2>/dev/null | sort -z); }
case $target in
  png) add "$assets/TEXTURES" -name '*.png' -size -200k ;;
  glb) add "$assets" -name '*.glb' ;;
  wav) add "$assets" \( -name '*.ogg' -o -name '*.wav' \) -size -200k ;;
  skin) files=("$assets/FontSkin/FontSkin.json") ;;
  scene) files=("$assets/Scenes/InGame.json"); add "$assets/Prefabs/Stadium" -name '*.json' ;;
  script)
    files=("$here/tools/start.script")
    printf 'frames 2\nwait 0.5\ntap 480 320\n# a comment\nswipe 100 200 300 400 0.25\n' > "$seeds/basic.txt"
    printf 'until frontend.state DAILY_BONUS 2\npref unbiasedTimer "99999999999"\ndump out.json\nquit\n' > "$seeds/until.txt"
    printf 'press 10 20\nmove 30 40\nrelease 30 40\nback\nscreenshot x.png\npref TotalCoinsEarned 4200\n' > "$seeds/touch.txt" ;;
  prefs)
    data=$(mktemp -d)
    "$here/build/crease" --headless --data-dir "$data" --ads off --autoplay --frames 3000 >/dev/null 2>&1 || true
    [[ -f $data/prefs.sqlite ]] && cp "$data/prefs.sqlite" "$seeds/store.sqlite"
    rm -rf "$data" ;;
esac
i=0
for f in "${files[@]}"; do
  [[ -f $f ]] && cp "$f" "$seeds/$i-$(basename "$f" | tr ' ' '_')" && i=$((i + 1))
done
echo "fuzz.sh: $target seeded with $(ls "$seeds" | wc -l) files ($(du -sh "$seeds" | cut -f1)), $(ls "$kept" | wc -l) kept"

# The targets' scratch files (a store written and opened at every input) on memory when it can:
# a commit's sync on disk made the store target some 20 times slower.
# Every target process leaves a folder there, removed with the run's.
scratch=$(mktemp -d -p "$([[ -d /dev/shm && -w /dev/shm ]] && echo /dev/shm || echo "${TMPDIR:-/tmp}")" crease-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/fuzz/lsan.supp:print_suppressions=0}
cd "$build"
set +e
"$build/fuzz/fuzz_$target" "$corpus" "$kept" "$seeds" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/$target-" -rss_limit_mb=2560 -timeout=10 "$@" > "$build/fuzz-$target.log" 2>&1
status=$?
set -e
grep -E '^#[0-9]+.*(INITED|DONE)|ERROR|SUMMARY|stat::|Test unit written' "$build/fuzz-$target.log" | tail -20 || true
# Executions: the final stats, or (with -fork=N, whose workers count apart) the last progress line.
runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-$target.log" | tail -1 | awk '{print $2}' || true)
[[ -n $runs ]] || runs=$(grep -oE '^#[0-9]+' "$build/fuzz-$target.log" | tr -d '#' | sort -n | tail -1 || true)
echo "fuzz.sh: $target ran $seconds s: $(grep -o 'cov: [0-9]*' "$build/fuzz-$target.log" | tail -1), ${runs:-0} executions," \
  "corpus $(ls "$corpus" | wc -l) files"
# Nothing found: the small inputs (under 8 KiB) that reach new code are folded into the kept corpus, minimised
# (the large real files stay out of it: every run seeds from build/assets again).
if [[ $status == 0 ]]; then
  small=$(mktemp -d) merged=$(mktemp -d)
  find "$kept" "$corpus" -type f -size -8k -exec cp -t "$small" {} + 2>/dev/null || true
  if "$build/fuzz/fuzz_$target" -merge=1 "$merged" "$small" > "$build/merge-$target.log" 2>&1; then
    rm -f "$kept"/*
    for f in "$merged"/*; do [[ -f $f ]] && cp "$f" "$kept/"; done
    echo "fuzz.sh: kept corpus fuzz/corpus/$target: $(ls "$kept" | wc -l) files, $(du -sh "$kept" | cut -f1)"
  fi
  rm -rf "$small" "$merged"
fi
exit "$status"
