#!/usr/bin/env bash
# Prints on one line what failed in the virtual machine, from the verdicts
# in its console log (scripts/vm-test.sh):
#   scripts/vm-failures.sh LOG
# The lines that a failed check quotes from a program's own output (the
# unplugged device's editor log, a sanitizer report) are left out: the
# unplugged run's editor fails by design, and its verdict is no check's.
# Where no check says what failed, the quoted lines are all there is.
set -euo pipefail
log=$1
failed=$(grep -a -E '^vm-test: .*(FAILED|did not)' "$log" | grep -a -v -x 'vm-test: FAILED' || true)
said=$(grep -a -v -E '^vm-test: ([^:]*: )?(vm-[a-z]+|sanitizer): ' <<<"$failed" | sed 's/^vm-test: //' | paste -sd ';' - || true)
if [ -z "$said" ]; then
  quoted=$(sed 's/^vm-test: //' <<<"$failed" | paste -sd ';' -)
  said="no check said what failed${quoted:+; the lines it quotes from the programs: $quoted}"
fi
echo "$said"
