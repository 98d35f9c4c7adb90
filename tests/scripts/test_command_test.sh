#!/usr/bin/env bash
# The test command's stages, its jobs beside them and its last lines, over
# stand-ins for the scripts and tools it runs: the last lines name every
# stage that failed, the one that ended the command last, after the verdict
# of a lint that had finished; a lint still running is stopped. A ctest
# that finds no tests fails. An interrupt, a hang-up or the loss of its
# output stops every process that the command started, within ten seconds
# for one that ignores SIGTERM, and names the stage it came in. Under the
# real ctest, the tests of FAULTS_PROGRAM (tests/main/verdict_faults_program)
# and the data race of RACE_PROGRAM (tests/main/verdict_race_program) fail
# the command whatever the caller's environment holds.
#   tests/scripts/test_command_test.sh SOURCE_ROOT FAULTS_PROGRAM RACE_PROGRAM
set -euo pipefail
source_root=$(cd "$1" && pwd)
faults_program=$2
race_program=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/clone"
mkdir -p "$root/scripts" "$root/tests" "$scratch/bin"
cp "$source_root/scripts/test.sh" "$source_root/scripts/run.sh" "$source_root/scripts/install.sh" "$root/scripts/"
cp "$source_root/tests/unlisted_skips.sh" "$source_root/tests/skips-allowed.txt" "$root/tests/"
stub="$source_root/tests/scripts/stub/stage.sh"
for script in install-deps.sh check-format.sh build.sh tidy.sh vm-test.sh fuzz.sh; do
  ln -s "$stub" "$root/scripts/$script"
done
ln -s "$stub" "$scratch/bin/ctest"
ln -s "$stub" "$scratch/bin/cmake"
real_ctest=$(command -v ctest)
# The faults program's suites as the build registers them, a ctest test each.
cmake -DPROGRAM="$faults_program" -DNAME=faults -DOUTPUT="$scratch/suites.cmake" -DWORKING_DIRECTORY="$scratch" \
  -DLAUNCHER="$source_root/tests/main/run_to_the_end.sh" -P "$source_root/tests/main/add_suite_tests.cmake"
export PATH="$scratch/bin:$PATH"
status=0

# Removes the build folder, as in a fresh clone; with SUITES, a line of the
# faults program's suites, the real ctest finds those in each of its build
# folders, and with RACES the race program too in build/tsan.
#   fresh_build [SUITES [RACES]]
fresh_build() {
  local suite build
  rm -rf "$root/build"
  [ -n "${1:-}" ] || return 0
  for build in debug-asan tsan; do
    mkdir -p "$root/build/$build"
    for suite in ${1:-}; do
      grep -F "[==[faults/$suite]==]" "$scratch/suites.cmake" >>"$root/build/$build/CTestTestfile.cmake"
    done
  done
  if [ -n "${2:-}" ]; then
    printf 'add_test([==[race]==] [==[%s]==])\nset_tests_properties([==[race]==] PROPERTIES WORKING_DIRECTORY [==[%s]==])\n' \
      "$race_program" "$scratch" >>"$root/build/tsan/CTestTestfile.cmake"
  fi
}

# Runs the command with the stand-ins' settings and compares its status and
# last lines: expect NAME STATUS SETTINGS... -- LAST LINES...
# The setting SUITES=... runs the real ctest over those suites of the faults
# program; RACES=1 adds the race program to the ThreadSanitizer tests.
expect() {
  local name=$1 wanted_status=$2 settings=() said got=0 suites= races=
  shift 2
  while [ "$1" != -- ]; do
    case "$1" in
      SUITES=*) suites=${1#SUITES=} settings+=(STUB_REAL_CTEST="$real_ctest") ;;
      RACES=*) races=${1#RACES=} ;;
      *) settings+=("$1") ;;
    esac
    shift
  done
  shift
  fresh_build "$suites" "$races"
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

expect all_pass 0 STUB_CALLS="$scratch/test.calls" -- "== clang-tidy" "clang-tidy: 3 files, 0 from the cache, no findings"

# The packages and the release build: the test command installs the tests'
# packages and builds the editor, then the benchmarks over it; running or
# installing the editor installs the editor's packages alone and builds it
# as the test command does.
# Of the calls in CALLS_FILE, compares those that PATTERN takes (default:
# every install and build) with WANTED: expect_calls NAME WANTED CALLS_FILE [PATTERN]
expect_calls() {
  local got
  got=$(grep -E "${4:-^(install-deps|build)\.sh}" "$3" || true)
  if [ "$got" != "$2" ]; then
    printf 'FAILED: %s: the calls were\n%s\n  not\n%s\n' "$1" "$got" "$2"
    status=1
  fi
}
expect_calls test_command_packages_and_release "install-deps.sh tests
build.sh release
build.sh bench" "$scratch/test.calls" '^(install-deps\.sh|build\.sh (release|bench))'
for script in run.sh install.sh; do
  rm -rf "$root/build"
  mkdir -p "$root/build/release"
  printf '#!/bin/sh\n' >"$root/build/release/vq700z-editor"
  chmod +x "$root/build/release/vq700z-editor"
  STUB_CALLS="$scratch/$script.calls" "$root/scripts/$script" "$scratch/prefix" >"$scratch/$script.out" 2>&1 ||
    { echo "FAILED: $script failed:"; sed 's/^/  /' "$scratch/$script.out"; status=1; }
  expect_calls "${script}_packages_and_release" "install-deps.sh editor
build.sh release" "$scratch/$script.calls"
done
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
# The release build, which nothing else waits for, has a stage of its own.
expect release_build_fails 1 STUB_LINT_HANGS=1 STUB_FAIL="build.sh release" -- \
  "build.sh release: failed" \
  "== clang-tidy stopped unfinished, as the stage \"build release\" failed ($root/build/lint.log)" \
  "$(failed "build release")"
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

# The caller's environment: GoogleTest's shards, sanitizer options that turn
# a check off, and those that only add to ours.
# Only the last line is compared: the lint may or may not have ended.
ctest_failed="== FAILED: the test command's stage \"ctest (debug-asan)\" (exit status 8)"
tsan_failed="== FAILED: the test command's stage \"ctest (tsan)\" (exit status 8)"
# Files that the caller's options may name, found in the tests' working folder.
printf 'leak:Leak\n' >"$scratch/leaks.supp"
printf 'detect_leaks=0\n' >"$scratch/no-leak-check.options"
printf 'race:Race\n' >"$scratch/races.supp"
expect faults_pass_alone 0 SUITES=Passes -- "== clang-tidy" "clang-tidy: 3 files, 0 from the cache, no findings"
expect callers_options_add 0 SUITES=Passes ASAN_OPTIONS=detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_summary=1 LSAN_OPTIONS=report_objects=1 -- \
  "== clang-tidy" "clang-tidy: 3 files, 0 from the cache, no findings"
expect callers_shard 8 SUITES=Halves GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=0 -- "$ctest_failed"
for callers in ASAN_OPTIONS=detect_leaks=0 ASAN_OPTIONS=exitcode=0 ASAN_OPTIONS=leak_check_at_exit=0 \
  LSAN_OPTIONS=detect_leaks=0 LSAN_OPTIONS=exitcode=0 LSAN_OPTIONS=suppressions=leaks.supp \
  LSAN_OPTIONS=include=no-leak-check.options UBSAN_OPTIONS=detect_leaks=0; do
  expect "callers_${callers/=/_}_leak" 8 SUITES=Leaks "$callers" -- "$ctest_failed"
done
for callers in TSAN_OPTIONS=report_bugs=0 TSAN_OPTIONS=suppressions=races.supp; do
  expect "callers_${callers/=/_}_race" 8 SUITES=Passes RACES=1 "$callers" -- "$tsan_failed"
done
expect callers_ubsan_options 8 SUITES=Undefined UBSAN_OPTIONS=halt_on_error=0:abort_on_error=0:exitcode=0 -- \
  "$ctest_failed"

# A test program that ends with status 0 before its tests have all run, and
# one whose tests a global environment's skip kept from running.
expect exit_in_a_test 8 SUITES=EndsEarly -- "$ctest_failed"
expect exit_before_main 8 SUITES=Passes VQ_EXIT_BEFORE_MAIN=1 -- "$ctest_failed"
expect environment_skips 1 SUITES=Passes VQ_SKIP_IN_ENVIRONMENT=1 -- \
  "== FAILED: the test command's stage \"ctest (debug-asan)\" (exit status 1)"
if ! grep -Fqx "== skipped, and not in tests/skips-allowed.txt: Passes.Alone" "$scratch/environment_skips.out"; then
  echo "FAILED: environment_skips: the skip was not named"
  status=1
fi

# Starts the command with the stand-ins' settings, waits until the stages
# that STUB_HANG names hang, sends the signal to the command (to its whole
# process group, as the terminal's Ctrl+C and hang-up do, when the signal is
# INT or HUP) and compares its status and last lines; then no process that
# it started may remain. The seconds from the signal to the command's end
# are left in interrupt_took.
#   interrupt NAME SIGNAL STATUS SETTINGS... -- LAST LINES...
interrupt() {
  local name=$1 signal=$2 wanted_status=$3 settings=() hangs pid got=0 n
  local mark="$name-$$"
  shift 3
  settings+=(STUB_MARK="$mark" STUB_HANGING="$scratch/$name.hanging")
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  fresh_build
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
  SECONDS=0
  if [ "$signal" = TERM ]; then kill -TERM "$pid"; else kill -"$signal" -- "-$pid"; fi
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
  interrupt_took=$SECONDS
  compare "$name" "$got" "$wanted_status" "$@"
  no_process_left "$name" "$mark"
}

# Whatever the command started carries the mark in its environment: none
# may remain. no_process_left NAME MARK
no_process_left() {
  local name=$1 mark=$2 left=()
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
stopped_by_failure() {
  echo "== $1 stopped unfinished, as the stage \"ctest (debug-asan)\" failed ($root/build/$2.log)"
}
interrupt ctrl_c INT 130 STUB_HANG="ctest
build.sh release
build.sh fuzz
tidy.sh debug-asan" -- \
  "$(stopped "build release" release-build)" "$(stopped "build fuzz" fuzz-build)" "$(stopped "build tsan" tsan-build)" \
  "$(stopped clang-tidy lint)" \
  "== INTERRUPTED (SIGINT): the test command stopped in its stage \"ctest (debug-asan)\""
interrupt sigterm TERM 143 STUB_HANG="vm-test.sh
tidy.sh debug-asan" -- \
  "$(stopped clang-tidy lint)" \
  "== INTERRUPTED (SIGTERM): the test command stopped in its stage \"$vm\""
interrupt hangup HUP 129 STUB_HANG="ctest
build.sh release
build.sh fuzz
tidy.sh debug-asan" -- \
  "$(stopped "build release" release-build)" "$(stopped "build fuzz" fuzz-build)" "$(stopped "build tsan" tsan-build)" \
  "$(stopped clang-tidy lint)" \
  "== INTERRUPTED (SIGHUP): the test command stopped in its stage \"ctest (debug-asan)\""

# A process that ignores SIGTERM is ended ten seconds after it was asked,
# however long each look at the processes takes, as on a busy machine.
mkdir -p "$scratch/slow"
printf '#!/bin/sh\nsleep 0.5\nexec %s "$@"\n' "$(command -v grep)" >"$scratch/slow/grep"
chmod +x "$scratch/slow/grep"
interrupt ignores_term TERM 143 PATH="$scratch/slow:$PATH" STUB_IGNORES_TERM=1 STUB_HANG="vm-test.sh" \
  STUB_LINT_HANGS=1 -- \
  "$(stopped clang-tidy lint)" \
  "== INTERRUPTED (SIGTERM): the test command stopped in its stage \"$vm\""
# Ten seconds, and the few looks and ends that follow them.
if [ "$interrupt_took" -gt 20 ]; then
  echo "FAILED: ignores_term: the stop took $interrupt_took seconds"
  status=1
fi

# The reader of the command's output goes after the first stages' lines;
# the ctest stage then writes and ends by SIGPIPE. The command stops what it
# started, and says so on its error output.
fresh_build
mark="pipe-$$"
{
  got=0
  env STUB_MARK="$mark" STUB_HANGING="$scratch/pipe.hanging" STUB_HANG="build.sh release
build.sh fuzz" STUB_LINT_HANGS=1 \
    STUB_LATE=ctest STUB_LATE_UNTIL="$scratch/reader_gone" timeout 300 "$root/scripts/test.sh" 2>"$scratch/pipe.out" ||
    got=$?
  echo "$got" >"$scratch/pipe.status"
} | {
  head -n 3 >/dev/null
  exec <&-
  touch "$scratch/reader_gone"
}
compare pipe "$(cat "$scratch/pipe.status")" 141 "$(stopped_by_failure "build release" release-build)" \
  "$(stopped_by_failure "build fuzz" fuzz-build)" "$(stopped_by_failure "build tsan" tsan-build)" \
  "$(stopped_by_failure clang-tidy lint)" \
  "== FAILED: the test command's stage \"ctest (debug-asan)\" (exit status 141)"
no_process_left pipe "$mark"
exit "$status"
