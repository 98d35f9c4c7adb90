#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors,
# runs the lint and runs every test under the sanitizers (the ALSA ones in a
# small virtual machine), fuzzes every reader of outside bytes for a short
# while, and runs the threaded tests once more under ThreadSanitizer in an
# optimised build, which also compiles the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh" debug-asan

# The lint needs nothing that the tests make, so it runs beside them at the
# lowest priority: it takes the cores that the tests leave idle while they
# wait for windows, devices and timeouts, and slows the tests by little.
# Its output and verdict come at the end.
background_log="$root/build/lint.log"
background() {
  "$root/scripts/tidy.sh" debug-asan
}
export -f background
export root
setsid nice -n 19 bash -c background >"$background_log" 2>&1 &
background_pid=$!
# A stage that fails ends the command: the lint is stopped, and says so.
stop_lint() {
  if kill -- "-$background_pid" 2>/dev/null; then
    echo "clang-tidy: stopped unfinished, as a stage of the test command failed" >>"$background_log"
    echo "== clang-tidy stopped unfinished, as a stage failed ($background_log)"
  fi
}
trap stop_lint EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$root/build/debug-asan" --output-on-failure --parallel "$(nproc)" --timeout 600
"$root/scripts/vm-test.sh" "$root/build/debug-asan"
"$root/scripts/fuzz.sh" 15
"$root/scripts/build.sh" tsan
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
  ctest --test-dir "$root/build/tsan" --output-on-failure --parallel "$(nproc)" --timeout 600

background_status=0
wait "$background_pid" || background_status=$?
trap - EXIT
echo "== clang-tidy"
cat "$background_log"
exit "$background_status"
