#!/bin/sh
# The device unplugged in the middle of a receive: the test device behind a
# sequencer port of the relay's own, which goes when the relay ends. The
# editor's receive must fail, as a lost device fails, within its reply
# time-out.
say() { echo "vm-test: unplugged device: $*"; }
. wait_for.sh
heard=/tmp/unplugged-heard.txt
vq700z-device-simulator --socket /tmp/unplugged.sock --pace --record $heard >/tmp/unplugged.log 2>&1 &
device=$!
wait_for 'grep -q ready /tmp/unplugged.log' 60 "the test device"
vm_midi_relay /tmp/unplugged.sock --port "Unplugged Device" &
relay=$!
VQ_DISPLAY=headless vm_editor_check >/tmp/unplugged-editor.log 2>&1 &
editor=$!
# Program requests: the receive is under way.
wait_for '[ "$(wc -l <$heard)" -ge 6 ]' 600 "the receive to start"
kill $relay
unplugged=$(date +%s)
# The reply time-out is 5 seconds; a slow machine gets ten times that.
(sleep 50 && kill $editor) 2>/dev/null &
limit=$!
wait $editor
took=$(($(date +%s) - unplugged))
kill $limit $device 2>/dev/null
failure=$(grep -E 'vm-editor: (log|box): .*(Timeout|Failed to send)' /tmp/unplugged-editor.log | head -n 1)
if [ -z "$failure" ]; then
  say "FAILED: no failure of the receive"
  sed 's/^/vm-test: unplugged device: /' /tmp/unplugged-editor.log
  exit 1
fi
say "the receive failed ${took}s after the unplug: ${failure#vm-editor: }"
