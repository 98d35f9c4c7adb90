#!/usr/bin/env bash
# Stands for one of the test command's scripts or tools (named by the link
# it is called through, with its first argument): says that it ran (a
# build makes its folder, as the real one does before it compiles), and
# fails when STUB_FAIL names it. The lint blocks until it is stopped when
# STUB_LINT_HANGS is set; the virtual machine's stage waits until the jobs
# beside the stages that STUB_AFTER names have ended; ctest names the tests of STUB_SKIP
# as tests that skipped, and is the real ctest that STUB_REAL_CTEST names.
# One that STUB_HANG names, a line each, says so in the file STUB_HANGING
# names and holds a process in a session of its own until both are stopped;
# that process ignores SIGTERM when STUB_IGNORES_TERM is set. One that
# STUB_LATE names waits until the file STUB_LATE_UNTIL names is there
# before it says that it ran. Each call is written, with its arguments, to
# the file STUB_CALLS names.
name=$(basename "$0")
root=$(cd "$(dirname "$0")/.." && pwd)
[ -z "${STUB_CALLS:-}" ] || echo "$name $*" >>"$STUB_CALLS"
case "${1:-}" in
  debug-asan | fuzz | tsan | release | bench) name+=" $1" ;;
esac
# The benchmarks go into the release build's folder.
[ "${name%% *}" != build.sh ] || mkdir -p "$root/build/${1/#bench/release}"
if [ "$name" = ctest ] && [ -n "${STUB_REAL_CTEST:-}" ]; then
  exec "$STUB_REAL_CTEST" "$@"
fi
if grep -Fqx "$name" <<<"${STUB_HANG:-}"; then
  if [ -n "${STUB_IGNORES_TERM:-}" ]; then
    (trap '' TERM; exec setsid sleep 600) &
  else
    setsid sleep 600 &
  fi
  echo "$name" >>"$STUB_HANGING"
  wait
fi
if [ "$name" = "tidy.sh debug-asan" ] && [ -n "${STUB_LINT_HANGS:-}" ]; then
  exec timeout 600 tail -f /dev/null
fi
if [ "$name" = "vm-test.sh" ]; then
  for job in ${STUB_AFTER:-}; do
    until [ -f "$root/build/$job.status" ]; do sleep 0.1; done
  done
fi
if grep -Fqx "$name" <<<"${STUB_LATE:-}"; then
  until [ -e "$STUB_LATE_UNTIL" ]; do sleep 0.1; done
fi
if [ "$name" = ctest ] && [ -n "${STUB_SKIP:-}" ]; then
  echo "$STUB_SKIP" >>"$VQ_SKIPPED_TESTS"
fi
if grep -Fqx "$name" <<<"${STUB_FAIL:-}"; then
  echo "$name: failed"
  exit 1
fi
if [ "$name" = "tidy.sh debug-asan" ]; then
  echo "clang-tidy: 3 files, 0 from the cache, no findings"
else
  echo "$name: passed"
fi
