#!/usr/bin/env bash
# A refusal passes only as itself: with its exit status and its message,
# and without a sanitizer's report or a crash, each of which ends a program
# with a status other than 0 too.
#   tests/scripts/expect_refusal_test.sh EXPECT_REFUSAL
set -uo pipefail
expect_refusal=$1
status=0

# case VERDICT WHAT_THE_STAND_IN_DOES: the stand-in refuses with status 2
# and "bad value" when it does as it should.
case_() {
  local wanted=$1 script=$2 got=passes
  "$expect_refusal" 2 "bad value" sh -c "$script" >/dev/null 2>&1 || got=fails
  if [ "$got" != "$wanted" ]; then
    echo "FAILED: a refusal that does \"$script\" $got"
    status=1
  fi
}
case_ passes 'echo "tool: --x: bad value" >&2; exit 2'
case_ fails 'echo "tool: --x: bad value" >&2; exit 1'
case_ fails 'echo "tool: cannot open the socket" >&2; exit 2'
case_ fails 'echo "tool: --x: bad value" >&2; echo "x.cpp:3:5: runtime error: signed integer overflow" >&2; exit 2'
case_ fails 'echo "tool: --x: bad value" >&2; echo "==1==ERROR: AddressSanitizer: heap-use-after-free" >&2; exit 2'
case_ fails 'echo "tool: --x: bad value" >&2; kill -SEGV $$'
case_ fails 'exit 0'
exit "$status"
