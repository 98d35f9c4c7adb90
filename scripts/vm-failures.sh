#!/usr/bin/env bash
# Prints on one line what failed in the virtual machine, from the verdicts
# in its console log (scripts/vm-test.sh):
#   scripts/vm-failures.sh LOG
# The lines that a failed check quotes from a program's own output (the
# unplugged device's editor log, a sanitizer report) are left out: the
# unplugged run's editor fails by design, and its verdict is no check's.
set -euo pipefail
log=$1
grep -a -E '^vm-test: .*(FAILED|did not)' "$log" |
  grep -a -v -E '^vm-test: (FAILED|([^:]*: )?(vm-[a-z]+|sanitizer): .*)$' |
  sed 's/^vm-test: //' | paste -sd ';' -
