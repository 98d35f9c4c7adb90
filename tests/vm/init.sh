#!/bin/sh
# The virtual machine's first process: loads the sequencer, runs the MIDI
# tests and the editor against the test device, prints the verdict on the
# serial console and powers off.
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mount -t tmpfs tmpfs /tmp
depmod
modprobe snd-seq
# Sanitizer reports go to files of their own, whoever's output is kept
# where: any of them fails the run.
export HOME=/root PATH=/bin:/sbin:/vq ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:log_path=/tmp/sanitizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=/tmp/sanitizer
# The leaks of system libraries that the programs leave out say nothing.
export LSAN_OPTIONS=print_suppressions=0
failed=0
say() { echo "vm-test: $*"; }
# A program started in the background that has ended before its time.
gone() { ! kill -0 "$1" 2>/dev/null; }
# Waits up to 2 minutes, while the program started in the background runs,
# until the condition holds; fails when it does not.
#   wait_ready PID CONDITION
wait_ready() {
  n=0
  until eval "$2"; do
    if gone "$1" || [ $n -ge 600 ]; then return 1; fi
    sleep 0.2
    n=$((n + 1))
  done
}
say "kernel $(uname -r), $(nproc) CPUs"
# Each test finds snd-virmidi loaded, whatever ran before it: they run in
# an order of their own each time.
if vm_midi_tests --gtest_brief=1 --gtest_color=no --gtest_shuffle --gtest_output=xml:/tmp/midi-tests.xml; then
  say "MIDI functions passed"
else
  say "MIDI functions FAILED"
  failed=1
fi
# A test that skipped or did not run passes only where the test command's
# list of allowed skips names it, as ctest's do.
if [ -s /tmp/midi-tests.xml ]; then
  grep -E '<testcase .*(status="notrun"|result="skipped")' /tmp/midi-tests.xml |
    sed -E 's/.*<testcase name="([^"]*)".* classname="([^"]*)".*/\2.\1/' |
    unlisted_skips.sh /vq/skips-allowed.txt >/tmp/skips-unlisted
  while read -r test; do
    say "MIDI functions FAILED: $test skipped, and tests/skips-allowed.txt does not list it"
    failed=1
  done </tmp/skips-unlisted
else
  say "FAILED: vm_midi_tests left no report of its tests"
  failed=1
fi
# The editor against the test device, which a relay puts behind the first
# virtual raw MIDI device as if it hung on a cable there.
modprobe snd-virmidi
vq700z-device-simulator --socket /tmp/device.sock --pace --record /tmp/device-heard.txt >/tmp/device.log 2>&1 &
simulator=$!
if ! wait_ready $simulator 'grep -qx ready /tmp/device.log 2>/dev/null'; then
  said=$(head -n 1 /tmp/device.log)
  say "the device simulator did not start: ${said:-it said nothing in 2 minutes}"
  failed=1
else
  vm_midi_relay /tmp/device.sock /dev/snd/midiC0D0 /tmp/relay-times.txt &
  relay=$!
  # What the editor's device scan sends before the relay holds the device
  # open is lost, and the device not found.
  if ! wait_ready $relay "ls -l /proc/$relay/fd 2>/dev/null | grep -q midiC0D0"; then
    say "FAILED: the relay did not open /dev/snd/midiC0D0"
    failed=1
  fi
  # Other programs watch its output and send into its input meanwhile.
  other_programs.sh /tmp/device-heard.txt /tmp/editor.log &
  others=$!
  # The editor's start-up scan waits 300 ms for the device's answer, as for
  # a user; start_again.sh says when a scan that found nothing is run
  # again, by a new start.
  try=1
  while :; do
    relayed=$(cat /tmp/relay-times.txt 2>/dev/null | wc -l)
    say "starting the editor (start $try of at most 3)"
    # Its output goes to the console as it comes, and to a file for the
    # other programs' checks.
    (VQ_DISPLAY=headless vm_editor_check --write-all 2>&1; echo $? >/tmp/editor.status) | tee /tmp/editor.log
    [ $try -lt 3 ] || break
    again=0
    why=$(tail -n +$((relayed + 1)) /tmp/relay-times.txt 2>/dev/null |
      start_again.sh "$(cat /tmp/editor.status)" /tmp/editor.log) && again=1
    [ -z "$why" ] || say "$why"
    [ $again = 1 ] || break
    try=$((try + 1))
  done
  if [ "$(cat /tmp/editor.status)" = 0 ]; then
    say "the editor received all data and wrote it back (the check took $try start(s))"
  else
    say "the editor check FAILED (status $(cat /tmp/editor.status); the check took $try start(s))"
    kill $others
    failed=1
  fi
  wait $others || failed=1
  # The device and the relay serve until they are ended here.
  for program in "simulator $simulator" "relay $relay"; do
    set -- $program
    if gone "$2"; then
      wait "$2"
      say "FAILED: the $1 ended during the editor's run (status $?)"
      failed=1
    fi
  done
  kill $relay $simulator
  unplugged_device.sh || failed=1
  two_devices.sh || failed=1
fi
sequencer_not_allowed.sh || failed=1
for report in /tmp/sanitizer.*; do
  [ -e "$report" ] || continue
  say "a sanitizer report FAILED: $report"
  sed 's/^/vm-test: sanitizer: /' "$report" | head -n 40
  failed=1
done
if [ "$failed" = 0 ]; then say "PASSED"; else say "FAILED"; fi
poweroff -f
