#!/bin/sh
# The tests' main names in VQ_SKIPPED_TESTS the tests that skipped
# themselves and the disabled ones, not those of a suite whose set-up
# failed, and adds to what other programs wrote there. The program runs a
# suite a process, as ctest runs it.
#   skip_names_test.sh PROGRAM
skips=$(mktemp)
trap 'rm -f "$skips"' EXIT
echo "Other.Program" >"$skips"
status=0
# Runs one suite: run SUITE WANTED_STATUS
run() {
  VQ_SKIPPED_TESTS=$skips "$program" --gtest_filter="$1.*" >/dev/null 2>&1
  got=$?
  if [ "$got" -ne "$2" ]; then
    echo "FAILED: the suite $1 ended with status $got, not $2"
    status=1
  fi
}
program=$1
run Skips 0
run DISABLED_WholeSuite 0
run FailedSetUp 1
said=$(cat "$skips")
wanted=$(printf 'Other.Program\nSkips.SkipsItself\nSkips.DISABLED_WouldFail\nDISABLED_WholeSuite.WouldFail')
if [ "$said" != "$wanted" ]; then
  echo "FAILED: the skips named were:"
  echo "$said"
  status=1
fi
exit "$status"
