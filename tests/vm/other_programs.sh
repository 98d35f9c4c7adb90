#!/bin/sh
# Other programs beside the editor while it receives all data from the
# device at cable pace, as a user runs them: aseqdump subscribed to the
# editor's output, and into its input a System Exclusive message cut by a
# note, a MIDI file with System Exclusive and notes, and plain notes.
# Fails when the monitor misses a request the device heard, or when the
# receive was over before the other programs had sent.
#   other_programs.sh DEVICE_RECORD
record=$1
say() { echo "vm-test: other programs: $*"; }
. wait_for.sh
# The addresses (client:port) of the editor's ports whose names end so.
editor_ports() {
  awk -v kind="$1" '/^Client/ { editor = index($0, "\"VQ-700Z Sound Editor\"") > 0; client = $2 }
    editor && /^  Port/ && index($0, kind "\"") { print client ":" $2 + 0 }' /proc/asound/seq/clients
}
port_of() { awk -v name="$1" '/^Client/ { client = $2 } /^  Port/ && index($0, "\"" name "\"") { print client ":" $2 + 0; exit }' /proc/asound/seq/clients; }
requests() { grep -c 'System exclusive' /tmp/monitor.log 2>/dev/null || true; }

# The scan has a port for every port of the machine; the chosen pair is one of each.
wait_for '[ "$(editor_ports "MIDI In" | wc -l)" = 1 ] && [ "$(editor_ports "MIDI Out" | wc -l)" = 1 ]' 600 \
  "the editor's ports to the device"
in=$(editor_ports "MIDI In")
out=$(editor_ports "MIDI Out")
aseqdump -p "$out" >/tmp/monitor.log 2>&1 &
monitor=$!
wait_for '[ "$(requests)" -ge 3 ]' 300 "the monitor to see the receive's requests"

aconnect "$(port_of "VirMIDI 0-1")" "$in" || { say "FAILED: aconnect into $in"; exit 1; }
amidi -p hw:0,1 -S 'F0 01 02 03 90 40 7F 80 40 00'
# A format 0 file: F0 11 22 33 44 F7, then a note on and off.
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\24\0\360\5\21\42\63\104\367\0\220\74\177\20\200\74\0\0\377\57\0' \
  >/tmp/other.mid
aplaymidi -p "$in" /tmp/other.mid
amidi -p hw:0,1 -S '90 41 7F 80 41 00'
sent=$(requests)
wait_for '[ "$(requests)" -gt "$sent" ]' 120 "the receive to go on after the other programs sent"

# What the monitor saw is what the device heard, request by request; the
# device has answered those before the other programs sent.
sed -n 's/.*System exclusive *//p' /tmp/monitor.log | head -n "$sent" | while read -r request; do
  grep -Fxq "$request" "$record" || { say "FAILED: the device never heard $request"; exit 1; }
done || exit 1
say "the monitor on $out saw $(requests) requests that the device heard; notes and System Exclusive went into $in during the receive"
kill "$monitor"
