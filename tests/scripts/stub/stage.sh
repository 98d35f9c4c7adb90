#!/usr/bin/env bash
# Stands for one of the test command's scripts or tools (named by the link
# it is called through, with its first argument): says that it ran, and
# fails when STUB_FAIL names it. The lint blocks until it is stopped when
# STUB_LINT_HANGS is set; the virtual machine's stage waits for the lint's
# verdict when STUB_AFTER_LINT is set; ctest names the tests of STUB_SKIP
# as tests that skipped.
name=$(basename "$0")
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  debug-asan | fuzz | tsan) name+=" $1" ;;
esac
if [ "$name" = "tidy.sh debug-asan" ] && [ -n "${STUB_LINT_HANGS:-}" ]; then
  exec timeout 600 tail -f /dev/null
fi
if [ "$name" = "vm-test.sh" ] && [ -n "${STUB_AFTER_LINT:-}" ]; then
  until [ -f "$root/build/lint.status" ]; do sleep 0.1; done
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
