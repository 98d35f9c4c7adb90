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
export HOME=/root PATH=/bin:/sbin:/vq ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
echo "vm-test: kernel $(uname -r), $(nproc) CPUs"
# Each test finds snd-virmidi loaded, whatever ran before it: they run in
# an order of their own each time.
if vm_midi_tests --gtest_brief=1 --gtest_color=no --gtest_shuffle; then
  echo "vm-test: MIDI functions passed"
else
  echo "vm-test: MIDI functions FAILED"
  failed=1
fi
# The editor against the test device, which a relay puts behind the first
# virtual raw MIDI device as if it hung on a cable there.
modprobe snd-virmidi
vq700z-device-simulator --socket /tmp/device.sock --pace --record /tmp/device-heard.txt >/tmp/device.log 2>&1 &
simulator=$!
n=0
while ! grep -qx ready /tmp/device.log 2>/dev/null && kill -0 "$simulator" 2>/dev/null && [ $n -lt 600 ]; do
  sleep 0.2; n=$((n+1))
done
if ! grep -qx ready /tmp/device.log 2>/dev/null; then
  said=$(head -n 1 /tmp/device.log)
  echo "vm-test: the device simulator did not start: ${said:-it said nothing in 2 minutes}"
  failed=1
else
  vm_midi_relay /tmp/device.sock /dev/snd/midiC0D0 &
  relay=$!
  # Other programs watch its output and send into its input meanwhile.
  other_programs.sh /tmp/device-heard.txt &
  others=$!
  echo "vm-test: starting the editor"
  if VQ_DISPLAY=headless vm_editor_check; then
    echo "vm-test: the editor received all data"
  else
    echo "vm-test: the editor check FAILED"
    kill $others
    failed=1
  fi
  wait $others || failed=1
  kill $relay $simulator
  unplugged_device.sh || failed=1
fi
if [ "$failed" = 0 ]; then echo "vm-test: PASSED"; else echo "vm-test: FAILED"; fi
poweroff -f
