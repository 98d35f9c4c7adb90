#!/usr/bin/env bash
# The test command's stages, its jobs beside them and its last lines, over
# stand-ins for the scripts and tools it runs: the last lines name every
# stage that failed, the one that ended the command last, after the verdict
# of a lint that had finished; a lint still running is stopped. A ctest
# that finds no tests fails. An interrupt stops every process that the
# command started and names the stage it came in.
#   tests/scripts/test_command_test.sh SOURCE_ROOT
set -euo pipefail
source_root=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/clone"
mkdir -p "$root/scripts" "$root/tests" "$root/build" "$scratch/bin"
cp "$source_root/scripts/test.sh" "$root/scripts/"
cp "$source_root/tests/unlisted_skips.sh" "$source_root/tests/skips-allowed.txt" "$root/tests/"
stub="$source_root/tests/scripts/stub/stage.sh"
for script in install-deps.sh check-format.sh build.sh tidy.sh vm-test.sh fuzz.sh; do
  ln -s "$stub" "$root/scripts/$script"
done
ln -s "$stub" "$scratch/bin/ctest"
ln -s "$stub" "$scratch/bin/cmake"
real_ctest=$(command -v ctest)
export PATH="$scratch/bin:$PATH"
status=0

# Runs the command with the stand-ins' settings and compares its status and
# last lines: expect NAME STATUS SETTINGS... -- LAST LINES...
expect() {
  local name=$1 wanted_status=$2 settings=() said got=0
  shift 2
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  rm -rf "$root/build"/*
  mkdir -p "$root/build/debug-asan" "$root/build/tsan"
  # A command that never ends fails here instead of holding the test.
  said=$(env "${settings[@]}" timeout 300 "$root/scripts/test.sh" 2>&1) || got=$?
  echo "$said" >"$scratch/$name.out"
  compare "$name" "$got" "$wanted_status" "$@"
}

# Compares the status and the last lines of the command's run, whose output
# is in $scratch/NAME.out: compare NAME STATUS WANTED_STATUS LAST LINES...
compare() {
  local name=$1 got=$2 wanted_status=$3 wanted last
  shift 3
  wanted=$(printf '%s\n' "$@")
  last=$(tail -n "$#" "$scratch/$name.out")
  if [ "$got" -ne "$wanted_status" ] || [ "$last" != "$wanted" ]; then
    echo "FAILED: $name: status $got, the last lines:"
    echo "$last" | sed 's/^/  /'
    echo "  not, with status $wanted_status:"
    echo "$wanted" | sed 's/^/  /'
    status=1
  fi
}

failed() { echo "== FAILED: the test command's stage \"$1\" (exit status 1)"; }
vm="the ALSA tests in the virtual machine"

expect all_pass 0 -- "== clang-tidy" "clang-tidy: 3 files, 0 from the cache, no findings"
expect lint_fails_last 1 STUB_FAIL="tidy.sh debug-asan" -- "tidy.sh debug-asan: failed" "$(failed clang-tidy)"
lint_done="== clang-tidy, finished before the stage \"$vm\" failed"
expect stage_after_the_lint 1 STUB_AFTER=lint STUB_FAIL="vm-test.sh" -- \
  "$lint_done" "clang-tidy: 3 files, 0 from the cache, no findings" \
  "$(failed "$vm")"
expect lint_and_stage_fail 1 STUB_AFTER=lint STUB_FAIL="tidy.sh debug-asan
vm-test.sh" -- "$lint_done" "tidy.sh debug-asan: failed" \
  "$(failed clang-tidy)" "$(failed "$vm")"
expect lint_stopped 1 STUB_LINT_HANGS=1 STUB_FAIL=ctest -- \
  "== clang-tidy stopped unfinished, as the stage \"ctest (debug-asan)\" failed ($root/build/lint.log)" \
  "$(failed "ctest (debug-asan)")"
# The ThreadSanitizer build, which waits for the fuzz build, may or may not
# have ended by then: only the lines after it are compared.
expect build_beside_fails 1 STUB_LINT_HANGS=1 STUB_FAIL="build.sh fuzz" -- \
  "== clang-tidy stopped unfinished, as the stage \"build fuzz\" failed ($root/build/lint.log)" \
  "$(failed "build fuzz")"
expect build_beside_and_stage_fail 1 STUB_LINT_HANGS=1 STUB_AFTER=fuzz-build STUB_FAIL="build.sh fuzz
vm-test.sh" -- "$(failed "build fuzz")" "$(failed "$vm")"
# ctest runs a suite a process: the tests that skipped are named in a file.
expect allowed_skip 0 STUB_SKIP=AlsaTest.WithoutASequencerThereAreNoPorts -- \
  "== clang-tidy" "clang-tidy: 3 files, 0 from the cache, no findings"
expect unlisted_skip 1 STUB_SKIP=Some.TestThatSkipped STUB_LINT_HANGS=1 -- \
  "== clang-tidy stopped unfinished, as the stage \"ctest (debug-asan)\" failed ($root/build/lint.log)" \
  "$(failed "ctest (debug-asan)")"
if ! grep -Fqx "== skipped, and not in tests/skips-allowed.txt: Some.TestThatSkipped" "$scratch/unlisted_skip.out"; then
  echo "FAILED: unlisted_skip: the skip was not named"
  status=1
fi
# The real ctest in a build folder that has no tests.
expect no_tests 8 STUB_REAL_CTEST="$real_ctest" STUB_LINT_HANGS=1 -- \
  "== clang-tidy stopped unfinished, as the stage \"ctest (debug-asan)\" failed ($root/build/lint.log)" \
  "== FAILED: the test command's stage \"ctest (debug-asan)\" (exit status 8)"

# Starts the command with the stand-ins' settings, waits until the stages
# that STUB_HANG names hang, sends the signal to the command (to its whole
# process group, as the terminal's Ctrl+C does, when the signal is INT) and
# compares its status and last lines; then no process that it started may
# remain.
#   interrupt NAME SIGNAL STATUS SETTINGS... -- LAST LINES...
interrupt() {
  local name=$1 signal=$2 wanted_status=$3 settings=() hangs pid got=0 n left=()
  local mark="$name-$$"
  shift 3
  settings+=(STUB_MARK="$mark" STUB_HANGING="$scratch/$name.hanging")
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  rm -rf "$root/build"/*
  mkdir -p "$root/build/debug-asan" "$root/build/tsan"
  hangs=$(env "${settings[@]}" sh -c 'printf "%s\n" "$STUB_HANG" | grep -c .')
  # A group of its own, in which the signal is not ignored as it is in a
  # job of a script.
  set -m
  env "${settings[@]}" "$root/scripts/test.sh" >"$scratch/$name.out" 2>&1 &
  pid=$!
  set +m
  for ((n = 0; n < 1500; ++n)); do
    [ "$(cat "$scratch/$name.hanging" 2>/dev/null | wc -l)" -lt "$hangs" ] || break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if [ "$signal" = INT ]; then kill -INT -- "-$pid"; else kill -TERM "$pid"; fi
  # An interrupt that the command does not heed fails here.
  for ((n = 0; n < 300; ++n)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "FAILED: $name: the command still ran a minute after the signal"
    status=1
  fi
  wait "$pid" || got=$?
  compare "$name" "$got" "$wanted_status" "$@"
  # Whatever the command started carries the mark in its environment.
  mapfile -t left < <(grep -lsxz "STUB_MARK=$mark" /proc/[0-9]*/environ | cut -d/ -f3)
  if [ "${#left[@]}" -gt 0 ]; then
    echo "FAILED: $name: the command left running:"
    ps -o pid=,args= -p "${left[*]}" | sed 's/^/  /' || true
    kill -KILL "${left[@]}" 2>/dev/null || true
    status=1
  fi
}

stopped() {
  echo "== $1 stopped unfinished, as the command was interrupted ($root/build/$2.log)"
}
interrupt ctrl_c INT 130 STUB_HANG="ctest
build.sh fuzz
tidy.sh debug-asan" -- \
  "$(stopped "build fuzz" fuzz-build)" "$(stopped "build tsan" tsan-build)" "$(stopped clang-tidy lint)" \
  "== INTERRUPTED (SIGINT): the test command stopped in its stage \"ctest (debug-asan)\""
interrupt sigterm TERM 143 STUB_HANG="vm-test.sh
tidy.sh debug-asan" -- \
  "$(stopped clang-tidy lint)" \
  "== INTERRUPTED (SIGTERM): the test command stopped in its stage \"$vm\""
exit "$status"
