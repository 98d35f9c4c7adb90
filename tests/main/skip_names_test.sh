#!/bin/sh
# The tests' main names in VQ_SKIPPED_TESTS only the tests that skipped
# themselves, not those of a suite whose set-up failed, and adds to what
# other programs wrote there.
#   skip_names_test.sh PROGRAM
skips=$(mktemp)
trap 'rm -f "$skips"' EXIT
echo "Other.Program" >"$skips"
if VQ_SKIPPED_TESTS=$skips "$1" >/dev/null 2>&1; then
  echo "FAILED: the program passed although a suite's set-up failed"
  exit 1
fi
said=$(cat "$skips")
wanted=$(printf 'Other.Program\nSkips.SkipsItself')
if [ "$said" != "$wanted" ]; then
  echo "FAILED: the skips named were:"
  echo "$said"
  exit 1
fi
