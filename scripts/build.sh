#!/usr/bin/env bash
# Configures and builds one configuration into build/<config>:
#   debug-asan  the tests, with AddressSanitizer and UndefinedBehaviorSanitizer
#   release     the editor and the test device, optimised, without sanitizers, as
#               scripts/run.sh and scripts/install.sh build them
#   bench       the benchmarks, into build/release beside the editor, whose objects
#               they link as they are
#   relwithdebinfo-tests  the tests, optimised: the optimiser's warnings (array bounds,
#               overlapping copies) only show at -O2
#   fuzz        the fuzz targets with libFuzzer (clang) and their seed corpus
#   tsan        the MIDI, protocol, transfer and dispatch tests and the MIDI monitor's
#               closing under traffic, with ThreadSanitizer, optimised
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-release}
# The folder under build/; the configuration's name unless it says otherwise.
folder=

targets=()
# The sanitizer builds keep line tables only: a report names every frame's
# function, file and line, inlined ones too, as with full debug information,
# which took a fifth to two fifths of their compile.
lines_only=(-DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1)
# Every configuration but relwithdebinfo-tests compiles its sources in
# batches (unity builds), release and bench alike, as they share a folder:
# each header is parsed once a batch, not once a file. A name that two files
# of a batch both keep to themselves fails the build; rename one. The lint
# reads its commands from build/lint, configured only, one unit a file.
# VQ_UNITY_BATCH sets the files a batch (default 16).
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=${VQ_UNITY_BATCH:-16})
case "$config" in
  debug-asan)
    options=(-DCMAKE_BUILD_TYPE=Debug "${lines_only[@]}" -DVQ_SANITIZE=ON -DVQ_BUILD_TESTS=ON -DVQ_BUILD_BENCH=OFF
             "${unity[@]}") ;;
  release)    options=(-DCMAKE_BUILD_TYPE=Release -DVQ_SANITIZE=OFF -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCH=OFF "${unity[@]}") ;;
  # The benchmarks alone need Google Benchmark, which the editor's packages
  # leave out; the editor's own flags are release's, so nothing of it is rebuilt.
  bench)
    folder=release
    options=(-DCMAKE_BUILD_TYPE=Release -DVQ_SANITIZE=OFF -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCH=ON "${unity[@]}")
    targets=(--target benchmarks) ;;
  relwithdebinfo-tests)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_SANITIZE=OFF -DVQ_BUILD_TESTS=ON -DVQ_BUILD_BENCH=OFF) ;;
  fuzz)
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
             -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
             -DVQ_FUZZ=ON -DVQ_SANITIZE=OFF -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCH=OFF
             # clang's -Wall adds warnings (overloads that the framework's classes hide by
             # design) that the GCC builds, which treat warnings as errors, do not have.
             -DVQ_WERROR=OFF "${unity[@]}")
    targets=(--target fuzzers) ;;
  tsan)
    options=(-DCMAKE_BUILD_TYPE=Debug "${lines_only[@]}" -DVQ_TSAN=ON -DVQ_SANITIZE=OFF -DVQ_BUILD_TESTS=ON
             -DVQ_BUILD_BENCH=OFF "${unity[@]}")
    targets=(--target tsan_tests) ;;
  *) echo "unknown configuration: $config (debug-asan, release, bench, relwithdebinfo-tests, fuzz or tsan)" >&2
     exit 2 ;;
esac

# Objects compiled in another clone or work tree of the project are reused.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
# A miss compiles at once and takes the headers from the compiler's own list,
# instead of running the preprocessor first to look the object up.
export CCACHE_DEPEND=${CCACHE_DEPEND:-true}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
build="$root/build/${folder:-$config}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" "${options[@]}"
else
  cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
fi
cmake --build "$build" --parallel "${VQ_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
