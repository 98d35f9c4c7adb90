#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors,
# runs the lint and runs every test under the sanitizers (the ALSA ones in a
# small virtual machine), fuzzes every reader of outside bytes for a short
# while, and runs the threaded tests once more under ThreadSanitizer in an
# optimised build, which also compiles the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The stage that runs now; the one named when the command fails.
stage=
background_pid=
background_log="$root/build/lint.log"
background_done="$root/build/lint.status"

# A stage that fails ends the command and is named. The lint is stopped,
# and says so; a lint that had already finished gives its verdict.
finish() {
  local status=$?
  [ "$status" -eq 0 ] && return
  echo "== FAILED: the test command's stage \"$stage\" (exit status $status)"
  [ -n "$background_pid" ] || return 0
  if [ -f "$background_done" ]; then
    echo "== clang-tidy, finished before the stage failed"
    cat "$background_log"
  elif kill -- "-$background_pid" 2>/dev/null; then
    echo "clang-tidy: stopped unfinished, as the stage \"$stage\" failed" >>"$background_log"
    echo "== clang-tidy stopped unfinished, as the stage \"$stage\" failed ($background_log)"
  fi
}
trap finish EXIT

# Runs one stage under its name.
run_stage() {
  stage=$1
  shift
  "$@"
}

# Runs ctest in the build folder; a test that skips passes only when
# tests/skips-allowed.txt lists it, with the reason it may.
run_ctest() {
  local build=$1 log skipped unexpected
  log="$build/ctest.log"
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 | tee "$log"
  skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Skipped\|Disabled\|Not Run\))$/\1/p' "$log")
  unexpected=$("$root/tests/unlisted_skips.sh" "$root/tests/skips-allowed.txt" <<<"$skipped")
  if [ -n "$unexpected" ]; then
    sed 's/^/== skipped, and not in tests\/skips-allowed.txt: /' <<<"$unexpected"
    return 1
  fi
}

run_stage "install the packages" "$root/scripts/install-deps.sh"
run_stage "check the format" "$root/scripts/check-format.sh"
run_stage "build debug-asan" "$root/scripts/build.sh" debug-asan

# The lint needs nothing that the tests make, so it runs beside them at the
# lowest priority: it takes the cores that the tests leave idle while they
# wait for windows, devices and timeouts, and slows the tests by little.
# Its output and verdict come at the end.
background() {
  local status=0
  "$root/scripts/tidy.sh" debug-asan || status=$?
  echo "$status" >"$background_done"
  return "$status"
}
export -f background
export root background_done
rm -f "$background_done"
setsid nice -n 19 bash -c background >"$background_log" 2>&1 &
background_pid=$!

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_stage "ctest (debug-asan)" run_ctest "$root/build/debug-asan"
run_stage "the dialog gallery (build/debug-asan/screenshots)" \
  cmake --build "$root/build/debug-asan" --target dialog_gallery
run_stage "the ALSA tests in the virtual machine" "$root/scripts/vm-test.sh" "$root/build/debug-asan"
run_stage "fuzz" "$root/scripts/fuzz.sh" 15
run_stage "build tsan" "$root/scripts/build.sh" tsan
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
run_stage "ctest (tsan)" run_ctest "$root/build/tsan"

stage="clang-tidy"
background_status=0
wait "$background_pid" || background_status=$?
trap - EXIT
echo "== clang-tidy"
cat "$background_log"
[ "$background_status" -eq 0 ] || echo "== FAILED: the test command's stage \"clang-tidy\" (exit status $background_status)"
exit "$background_status"
