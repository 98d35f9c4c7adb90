#!/bin/sh
# The device unplugged in the middle of a receive: the test device behind a
# sequencer port of the relay's own, which goes when the relay ends. The
# editor's receive must fail, as a lost device fails, within its reply
# time-out, and the editor end by itself with its verdict and nothing on
# its standard error but its library's name. Standard error is for the
# user; the debug build's traces, such as a send that the unplug cut, go to
# the checker's log.
say() { echo "vm-test: unplugged device: $*"; }
. wait_for.sh
heard=/tmp/unplugged-heard.txt
vq700z-device-simulator --socket /tmp/unplugged.sock --pace --record $heard >/tmp/unplugged.log 2>&1 &
device=$!
wait_for 'grep -q ready /tmp/unplugged.log' 60 "the test device"
vm_midi_relay /tmp/unplugged.sock --port "Unplugged Device" &
relay=$!
# The editor's device scan looks only at the ports there are as it starts.
wait_for 'grep -q "Unplugged Device" /proc/asound/seq/clients' 60 "the relay's port"
# Settings of its own: the run before saved the ports it found.
XDG_CONFIG_HOME=/tmp/unplugged-config VQ_DISPLAY=headless vm_editor_check >/tmp/unplugged-editor.log 2>/tmp/unplugged-editor.err &
editor=$!
# Program requests: the receive is under way.
wait_for '[ "$(wc -l <$heard)" -ge 6 ]' 600 "the receive to start"
kill -0 $relay 2>/dev/null || { say "FAILED: the relay ended before the unplug"; exit 1; }
kill $relay
unplugged=$(date +%s)
# The reply time-out is 5 seconds; a slow machine gets ten times that.
limit_s=50
(sleep $limit_s && kill $editor) 2>/dev/null &
limit=$!
wait $editor
status=$?
took=$(($(date +%s) - unplugged))
kill $limit 2>/dev/null
kill -0 $device 2>/dev/null || { say "FAILED: the test device ended during the run"; exit 1; }
kill $device
failure=$(grep -E 'vm-editor: (log|box): .*(Timeout|Failed to send)' /tmp/unplugged-editor.log | head -n 1)
problem=
# The check ends with 1 when the receive failed, as it must here.
if [ "$status" != 1 ]; then
  problem="the editor ended with status $status, not its verdict 1"
elif [ "$took" -ge $limit_s ]; then
  problem="the receive failed only ${took}s after the unplug"
elif grep -v '^JUCE v[0-9.]*$' /tmp/unplugged-editor.err | grep -q .; then
  # JUCE names its version there as it starts; nothing else belongs there.
  problem="the editor wrote on its standard error"
elif [ -z "$failure" ]; then
  problem="no failure of the receive"
fi
if [ -n "$problem" ]; then
  say "FAILED: $problem"
  sed 's/^/vm-test: unplugged device: /' /tmp/unplugged-editor.log /tmp/unplugged-editor.err | tail -n 30
  exit 1
fi
say "the receive failed ${took}s after the unplug: ${failure#vm-editor: }"
grep '^vm-editor: trace: ' /tmp/unplugged-editor.log | sort | uniq -c |
  sed 's/^ *\([0-9]*\) vm-editor: trace: \(.*\)/vm-test: unplugged device: traced \1 times: \2/'
