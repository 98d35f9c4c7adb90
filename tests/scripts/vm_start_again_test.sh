#!/usr/bin/env bash
# The virtual machine starts the editor again only after a scan that the
# device answered later than the scan could take it, and only when the
# editor ended with its own verdict that the device was not found.
#   tests/scripts/vm_start_again_test.sh SOURCE_ROOT
set -euo pipefail
start_again="$1/tests/vm/start_again.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

not_found='vm-editor: log: 13:26:48  VQ-700Z is not found.
vm-editor: FAILED: not every program arrived'
found='vm-editor: log: 13:26:48  Opened the MIDI IN port "VirMIDI 0-0".
vm-editor: passed'

# expect NAME AGAIN EDITOR_STATUS EDITOR_LOG RELAY_TIMES
# AGAIN: "again" when the editor is to start again, else "no".
expect() {
  local name=$1 wanted=$2 got=no said
  printf '%s\n' "$4" >"$scratch/editor.log"
  said=$(printf '%s' "$5" | "$start_again" "$3" "$scratch/editor.log") && got=again
  if [ "$got" != "$wanted" ]; then
    echo "FAILED: $name: the answer was \"$got\", not \"$wanted\" (it said \"$said\")"
    status=1
  fi
}

# The relay's times: the scan's request, then the answer some milliseconds later.
answered_after() { printf '5000 request\n%s answer\n' $((5000 + $1)); }

expect late_answer again 1 "$not_found" "$(answered_after 400)"
expect answer_just_past_the_scan again 1 "$not_found" "$(answered_after 301)"
expect answer_the_sequencer_may_have_delayed again 1 "$not_found" "$(answered_after 50)"
expect answer_in_the_scans_time no 1 "$not_found" "$(answered_after 5)"
expect answer_in_the_scans_time_less_the_passages no 1 "$not_found" "$(answered_after 49)"
expect no_answer no 1 "$not_found" "5000 request"
expect no_request no 1 "$not_found" ""
# Only the editor's own end after a scan that found nothing.
expect abort_after_a_scan_that_found_nothing no 134 "$not_found" "$(answered_after 400)"
expect leak_after_a_scan_that_found_nothing no 23 "$not_found" "$(answered_after 400)"
expect failed_otherwise no 1 'vm-editor: FAILED: not every program arrived' "$(answered_after 400)"
expect ended_before_its_verdict no 1 'vm-editor: log: 13:26:48  VQ-700Z is not found.' "$(answered_after 400)"
expect passed no 0 "$found" "$(answered_after 5)"
# Only the first answer after the first request of this start counts.
expect first_answer_counts no 1 "$not_found" "$(printf '5000 request\n5005 answer\n5100 request\n5600 answer')"

exit "$status"
