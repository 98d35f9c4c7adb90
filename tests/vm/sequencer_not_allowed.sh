#!/bin/sh
# The editor started by a user who may not use the sequencer device, which
# belongs to the audio group as a system's device manager sets it out: it
# lists no ports and says once on standard error why and what to do. A
# user in the audio group, as the line advises, is told nothing of it.
# Gives the device back as it was and takes the users away again.
say() { echo "vm-test: sequencer not allowed: $*"; }
device=/dev/snd/seq
told='vm_editor_check: no MIDI ports: you may not use the ALSA sequencer device /dev/snd/seq; usually your user must be in the audio group ("sudo usermod -a -G audio $USER"), then log out and in again'
owner=$(stat -c %u:%g $device)
mode=$(stat -c %a $device)
printf '%s\n' root:x:0:0::/root:/bin/sh outsider:x:1000:1000::/tmp/outsider:/bin/sh \
  member:x:1001:1001::/tmp/member:/bin/sh >/etc/passwd
printf '%s\n' root:x:0: audio:x:29:member outsider:x:1000: member:x:1001: >/etc/group
chown 0:29 $device
chmod 660 $device
# The machine's root folder is the build machine's temporary folder, which
# only its owner may enter.
chmod 755 /
failed=0
for user in outsider member; do
  mkdir -p /tmp/$user
  chown $user /tmp/$user
  su -s /bin/sh -c 'cd && VQ_DISPLAY=headless vm_editor_check >editor.log 2>errors.log' $user
  status=$?
  times=$(grep -cxF "$told" /tmp/$user/errors.log)
  others=$(grep -v -xF "$told" /tmp/$user/errors.log | grep -c /dev/snd/seq)
  expected=1
  [ $user = member ] && expected=0
  # The check's own verdict, as no device is there: the editor ran to its end.
  verdict=$(grep -c '^vm-editor: FAILED: not every program arrived' /tmp/$user/editor.log)
  if [ "$status" != 1 ] || [ "$verdict" != 1 ] || [ "$times" != $expected ] || [ "$others" != 0 ]; then
    say "FAILED for the $user: the editor ended with status $status ($verdict verdict(s) that no program" \
        "arrived) and said why $times time(s) (expected $expected) and $others other line(s) on the device;" \
        "its standard error:"
    sed "s/^/vm-test: sequencer not allowed: /" /tmp/$user/errors.log
    failed=1
  else
    say "the $user was told why there are no ports $times time(s), as expected"
  fi
done
chown $owner $device
chmod $mode $device
rm /etc/passwd /etc/group
exit $failed
