#!/bin/sh
# Another maker's device on the test device's cable, as through a merger:
# it answers the editor's inquiry too, on channel 0 while the test device
# is on channel 11, once just after the test device and once just before.
# Each time the editor's start-up receive must bring every program, with
# every request on the test device's channel.
say() { echo "vm-test: two devices: $*"; }
. wait_for.sh
failed=0
for answers in then first; do
  run=/tmp/two-devices-$answers
  vq700z-device-simulator --socket $run.sock --pace --channel 11 --neighbour $answers --neighbour-channel 0 \
    --record $run-heard.txt >$run-device.log 2>&1 &
  device=$!
  wait_for "grep -q ready $run-device.log" 60 "the test device"
  vm_midi_relay $run.sock --port "Two Devices" $run-times.txt &
  relay=$!
  # The editor's device scan looks only at the ports there are as it starts.
  wait_for 'grep -q "Two Devices" /proc/asound/seq/clients' 60 "the relay's port"
  # Settings of its own, so that it scans for the device; start_again.sh
  # says when a scan that found nothing is run again, by a new start.
  try=1
  while :; do
    relayed=$(cat $run-times.txt 2>/dev/null | wc -l)
    XDG_CONFIG_HOME=$run-config VQ_DISPLAY=headless vm_editor_check >$run-editor.log 2>&1
    status=$?
    [ $try -lt 3 ] || break
    again=0
    why=$(tail -n +$((relayed + 1)) $run-times.txt 2>/dev/null | start_again.sh $status $run-editor.log) && again=1
    [ -z "$why" ] || say "the other device answering $answers: $why"
    [ $again = 1 ] || break
    try=$((try + 1))
  done
  kill $relay $device
  wait $relay $device 2>/dev/null
  # The device's messages (F0 7D 3c 00 01 6E) sent on another channel than 11.
  astray=$(grep -E '^F0 7D 3[0-9A-F] 00 01 6E' $run-heard.txt | grep -c -v '^F0 7D 3B')
  ours=$(grep -c '^F0 7D 3B 00 01 6E 1C' $run-heard.txt)
  if [ "$status" = 0 ] && [ "$astray" = 0 ]; then
    say "the other device answering $answers: every program arrived, $ours program requests on channel 11" \
        "(the check took $try start(s))"
  else
    say "FAILED: the other device answering $answers: status $status, $astray messages on another channel"
    sed "s/^/vm-test: two devices: /" $run-editor.log | grep -E 'vm-editor: (log|box|FAILED)' | tail -n 15
    failed=1
  fi
done
exit $failed
