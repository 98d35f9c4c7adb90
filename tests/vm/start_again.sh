#!/bin/sh
# Whether the editor check starts the editor again: only when the editor
# ended with its own verdict, after a scan that did not find the device,
# and the relay saw the device answer the scan's request later than the
# scan could have taken it. The machine's clock runs on while a busy host
# does not run the machine, so an answer can come after the scan gave up;
# an answer in the scan's time that the scan missed is the editor's fault,
# and fails. Says why, in one line, when the scan missed the device; exits
# with 0 when the editor is to start again.
#   start_again.sh EDITOR_STATUS EDITOR_LOG < the relay's times of this start
# The scan waits 300 ms after its last request. The relay notes the request
# after the editor sent it and the answer before the editor reads it: the
# two passages through the kernel's sequencer, which the relay's times
# leave out, are what the scan's time may lose of the relay's. Measured in
# the machine over 32 scans: up to 150 ms from the scan's last request to
# the relay's note, up to 85 ms from the relay's note of the answer to the
# editor's read, and up to 162 ms the two together; 250 ms holds the worst
# of each at once.
scan_ms=300
passages_ms=250
status=$1
log=$2
answered=$(awk '$2 == "request" && asked == "" { asked = $1 }
  $2 == "answer" && asked != "" { print $1 - asked; exit }')
[ "$status" = 1 ] &&
  grep -q '^vm-editor: log: .*VQ-700Z is not found\.' "$log" &&
  grep -q '^vm-editor: FAILED: not every program arrived' "$log" || exit 1
if [ -z "$answered" ]; then
  echo "the editor's scan found no device, and the device never answered its request"
  exit 1
fi
if [ "$answered" -lt $((scan_ms - passages_ms)) ]; then
  echo "the editor's scan FAILED: it found no device, though the device answered its request ${answered} ms" \
       "after it came, within the scan's ${scan_ms} ms"
  exit 1
fi
echo "the editor's scan found no device, as the device answered its request ${answered} ms after it came," \
     "later than the scan's ${scan_ms} ms less ${passages_ms} ms for the sequencer: starting the editor again"
