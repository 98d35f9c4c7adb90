#!/bin/sh
# Other programs beside the editor while it receives all data from the
# device at cable pace and writes it back, as a user runs them: aseqdump
# subscribed to the editor's output, a second one stopped (Ctrl+Z in its
# terminal) for the rest of the receive and the write; into its input a
# System Exclusive message cut by a note, a MIDI file with System Exclusive
# and notes, plain notes, a 20 KB and a 50 KB dump of another program, each
# one event, and a burst of notes; then a burst that overflows the editor's
# queue while the editor is stopped (as a program in a debugger or swapped
# out is). Fails when a tool fails, when the monitor misses a request the
# device heard, when the receive was over before the other programs had
# sent, when the dumps took the editor's processor, when the overflow did
# not overflow, or when its status log understates what the bursts lost.
#   other_programs.sh DEVICE_RECORD EDITOR_OUTPUT
record=$1
editor_output=$2
# The burst that docs/testing.md names as one the editor takes during a receive.
burst=1500
# More than the editor's queue of 2,000 events holds.
overflow=3000
say() { echo "vm-test: other programs: $*"; }
fail() { say "FAILED: $*"; exit 1; }
. wait_for.sh
# The addresses (client:port) of the editor's ports whose names end so.
editor_ports() {
  awk -v kind="$1" '/^Client/ { editor = index($0, "\"VQ-700Z Sound Editor\"") > 0; client = $2 }
    editor && /^  Port/ && index($0, kind "\"") { print client ":" $2 + 0 }' /proc/asound/seq/clients
}
port_of() { awk -v name="$1" '/^Client/ { client = $2 } /^  Port/ && index($0, "\"" name "\"") { print client ":" $2 + 0; exit }' /proc/asound/seq/clients; }
requests() { grep -c 'System exclusive' /tmp/monitor.log 2>/dev/null || true; }
# The editor's processor time so far, in clock ticks.
editor_ticks() { awk '{ print $14 + $15 }' "/proc/$editor/stat"; }
# The events waiting in the editor's input queue, in the kernel's cells.
editor_cells() {
  awk '/^Client/ { editor = index($0, "\"VQ-700Z Sound Editor\"") > 0; input = 0 } / pool :/ { input = /Input/ }
    editor && input && /Cells in use/ { print $NF; exit }' /proc/asound/seq/clients
}
# Whether every thread of the process is stopped.
all_stopped() {
  for task in /proc/"$1"/task/*/stat; do
    [ "$(sed 's/.*) //' "$task" | cut -d' ' -f1)" = T ] || return 1
  done
}
# Seconds since the machine started, in hundredths.
now_cs() { awk '{ sub(/\./, "", $1); print $1 + 0 }' /proc/uptime; }
# Runs a tool; its failure fails the script, with what it said.
run() { "$@" >/tmp/tool.log 2>&1 || fail "$* (status $?): $(head -c 300 /tmp/tool.log)"; }

# The editor's ports to the device, and the two monitors on its output.
# The scan has a port for every port of the machine; the chosen pair is
# one of each.
watch_editor() {
  wait_for '[ "$(editor_ports "MIDI In" | wc -l)" = 1 ] && [ "$(editor_ports "MIDI Out" | wc -l)" = 1 ]' 600 \
    "the editor's ports to the device"
  in=$(editor_ports "MIDI In")
  out=$(editor_ports "MIDI Out")
  editor=$(pidof vm_editor_check)
  [ -n "$editor" ] || fail "no editor process"
  aseqdump -p "$out" >/tmp/monitor.log 2>&1 &
  monitor=$!
  aseqdump -p "$out" >/tmp/stopped-monitor.log 2>&1 &
  stopped=$!
}
# An editor whose scan missed the device ends and is started again (see
# init.sh), with ports of its own: the monitors follow it there.
moved() { [ "$(pidof vm_editor_check)" != "$editor" ] || [ "$(editor_ports "MIDI Out")" != "$out" ]; }
watch_editor
n=0
until [ "$(requests)" -ge 3 ]; do
  if moved; then
    kill $monitor $stopped 2>/dev/null
    wait $monitor $stopped 2>/dev/null
    watch_editor
  fi
  n=$((n + 1))
  [ $n -ge 1500 ] && fail "gave up waiting for the monitor to see the receive's requests"
  sleep 0.2
done
kill -0 $stopped 2>/dev/null || fail "the second monitor ended: $(head -c 300 /tmp/stopped-monitor.log)"
kill -STOP $stopped

run aconnect "$(port_of "VirMIDI 0-1")" "$in"
run amidi -p hw:0,1 -S 'F0 01 02 03 90 40 7F 80 40 00'
# A format 0 file: F0 11 22 33 44 F7, then a note on and off.
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\24\0\360\5\21\42\63\104\367\0\220\74\177\20\200\74\0\0\377\57\0' \
  >/tmp/other.mid
run aplaymidi -p "$in" /tmp/other.mid
run amidi -p hw:0,1 -S '90 41 7F 80 41 00'
sent=$(requests)
wait_for '[ "$(requests)" -gt "$sent" ]' 120 "the receive to go on after the other programs sent"

# Dumps longer than the sequencer library reads at once, then a note.
ticks=$(editor_ticks)
started=$(date +%s)
run vm_midi_sender "$in" sysex 20000
run vm_midi_sender "$in" sysex 50000
run vm_midi_sender "$in" notes 1
dumped=$(requests)
wait_for '[ "$(requests)" -gt $((dumped + 2)) ]' 120 "the receive to go on after the dumps"
sleep 3
spent=$(( $(editor_ticks) - ticks ))
took=$(( $(date +%s) - started ))
# Clock ticks are hundredths of a second: a thread that spins takes all of
# a processor; the paced receive takes a fifth of one on a busy machine.
cpu="$spent hundredths of a second of processor time in ${took}s after the dumps"
[ "$spent" -lt $((took * 75)) ] || fail "the editor took $cpu"
say "the editor took $cpu"

# A burst of notes at once; the sender says how many the editor's queue took.
taken=$(vm_midi_sender "$in" notes $burst) || fail "vm_midi_sender notes $burst"
say "the editor's queue took $taken of $burst notes at once"

# A burst the queue cannot hold, sent while the editor reads nothing. The
# relay that plays the device holds it first, between two of its messages
# (it stops itself there), so that no reply the receive waits for is in
# the queue, nor unfinished in the editor's input, when the kernel empties
# the queue; all this stays inside the receive's reply time-out of 5
# seconds.
relay=$(pidof vm_midi_relay)
[ -n "$relay" ] || fail "no relay process"
kill -0 $editor 2>/dev/null || fail "the editor ended before the overflow"
held=$(now_cs)
kill -USR1 $relay
wait_for 'all_stopped $relay' 30 "the relay to hold the device between two of its messages"
wait_for '[ "$(editor_cells)" = 0 ]' 30 "the editor to read what the relay put through"
kill -STOP $editor
wait_for 'all_stopped $editor' 30 "the editor to stop"
overflowed=$(vm_midi_sender "$in" notes $overflow)
sender=$?
kill -CONT $editor
wait_for '[ "$(editor_cells)" = 0 ]' 30 "the editor to find its queue overflowed"
kill -CONT $relay
[ $sender = 0 ] || fail "vm_midi_sender notes $overflow (status $sender)"
[ "$overflowed" -lt $overflow ] || fail "the stopped editor's queue took all $overflow notes"
say "the stopped editor's queue took $overflowed of $overflow notes; the device was held for" \
  "$(( $(now_cs) - held )) hundredths of a second"

# What the monitor saw is what the device heard, request by request; the
# device has answered those before the other programs sent.
sed -n 's/.*System exclusive *//p' /tmp/monitor.log | head -n "$sent" | while read -r request; do
  grep -Fxq "$request" "$record" || { say "FAILED: the device never heard $request"; exit 1; }
done || exit 1
kill -0 $monitor 2>/dev/null || fail "the monitor ended: $(tail -c 300 /tmp/monitor.log)"
say "the monitor on $out saw $(requests) requests that the device heard; notes, System Exclusive, dumps of 20 and 50 KB, a burst of $burst notes and one of $overflow went into $in during the receive"

# The stopped monitor stays so until the editor is done.
wait_for '! kill -0 $editor 2>/dev/null' 1200 "the editor to end"
kill $monitor
kill -CONT $stopped
kill $stopped
# The status log's count of what the bursts lost: at least the notes that
# the queue refused, and no more than were sent.
logged=$(sed -n 's/.*messages lost, at least: *//p' "$editor_output" | awk '{ n += $1 } END { print n + 0 }')
refused=$((burst - taken + overflow - overflowed))
if [ "$logged" -lt "$refused" ] || [ "$logged" -gt $((burst + overflow)) ]; then
  fail "the queue refused $refused notes of the bursts, the status log says at least $logged messages lost"
fi
say "the status log says at least $logged messages lost where the queue refused $refused"
