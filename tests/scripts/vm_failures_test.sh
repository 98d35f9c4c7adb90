#!/usr/bin/env bash
# The virtual machine's one-line summary names each check that failed and
# none that passed, nor a line that a failed check quotes from a program.
#   tests/scripts/vm_failures_test.sh SOURCE_ROOT
set -euo pipefail
failures="$1/scripts/vm-failures.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

# Checks the summary of one console log.
#   expect NAME SUMMARY <<<LOG
expect() {
  local name=$1 wanted=$2 said
  cat >"$scratch/$name.log"
  said=$("$failures" "$scratch/$name.log" || echo "(exit status $?)")
  if [ "$said" != "$wanted" ]; then
    echo "FAILED: $name: the summary was \"$said\", not \"$wanted\""
    status=1
  fi
}

# A run whose unplugged device failed: its dump holds the editor's own
# verdict, a failure by design, which no check gave.
expect unplugged_quotes_its_editor "unplugged device: FAILED: the editor wrote on its standard error" <<'LOG'
vm-test: kernel 6.1.0-28-amd64, 2 CPUs
vm-test: MIDI functions passed
vm-test: starting the editor
vm-editor: passed
vm-test: the editor received all data and wrote it back
vm-test: unplugged device: FAILED: the editor wrote on its standard error
vm-test: unplugged device: vm-editor: log: 13:26:48  Receive All Data: Timeout.
vm-test: unplugged device: vm-editor: box: Receive All Data: Timeout.
vm-test: unplugged device: vm-editor: FAILED: not every program arrived; a box said Receive All Data: Timeout.
vm-test: unplugged device: stray text
vm-test: FAILED
LOG

# Two checks that failed are both named, in order; the sanitizer's report
# that one of them quotes is not.
expect two_checks "the editor check FAILED (status 1);a sanitizer report FAILED: /tmp/sanitizer.42" <<'LOG'
vm-test: MIDI functions passed
vm-test: starting the editor
vm-editor: log: 13:26:48  VQ-700Z is not found.
vm-editor: FAILED: not every program arrived
vm-test: the editor check FAILED (status 1)
vm-test: unplugged device: the receive failed 3s after the unplug: box: Receive All Data: Timeout.
vm-test: a sanitizer report FAILED: /tmp/sanitizer.42
vm-test: sanitizer: ==42==ERROR: AddressSanitizer: heap-buffer-overflow
vm-test: sanitizer: the check FAILED here, said the report
vm-test: FAILED
LOG

# Each kind of verdict the machine's scripts give.
expect every_kind "MIDI functions FAILED;MIDI functions FAILED: A.B skipped, and tests/skips-allowed.txt does not list it;the device simulator did not start: no socket;other programs: FAILED: the device never heard F0 41;FAILED: the relay ended during the editor's run (status 1)" <<'LOG'
vm-test: MIDI functions FAILED
vm-test: MIDI functions FAILED: A.B skipped, and tests/skips-allowed.txt does not list it
vm-test: the device simulator did not start: no socket
vm-test: other programs: FAILED: the device never heard F0 41
vm-test: FAILED: the relay ended during the editor's run (status 1)
vm-test: FAILED
LOG

# A failed run whose only failures are quoted ones still says why.
expect only_quoted_lines "no check said what failed; the lines it quotes from the programs: unplugged device: vm-editor: FAILED: not every program arrived" <<'LOG'
vm-test: the editor received all data and wrote it back (the check took 1 start(s))
vm-test: unplugged device: vm-editor: FAILED: not every program arrived
vm-test: FAILED
LOG
expect nothing_said "no check said what failed" <<'LOG'
vm-test: MIDI functions passed
vm-test: FAILED
LOG

exit "$status"
