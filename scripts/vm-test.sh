#!/usr/bin/env bash
# Runs the ALSA tests on a real kernel sequencer: boots a small qemu machine
# (no KVM needed) from Debian's kernel, its sound modules with snd-virmidi,
# busybox, and the test programs of a build folder with the libraries they
# load. The machine prints its verdict on the serial console.
#   scripts/vm-test.sh [build folder]     (default build/debug-asan)
# Kernel and modules are cached in VQ_VM_CACHE (default ~/.cache/vq700z-vm),
# keyed by version; the folders of older versions are removed. Each failure
# says in one line what went wrong and what to do. VQ_VM_FILTER, for
# development, runs only the MIDI function tests that the GoogleTest filter
# names (the editor's checks still run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "vm-test: $*" >&2; exit 2; }
build=$(cd "${1:-$root/build/debug-asan}" 2>/dev/null && pwd) ||
  fail "no build folder ${1:-$root/build/debug-asan}; build it with scripts/build.sh debug-asan"
cache=${VQ_VM_CACHE:-$HOME/.cache/vq700z-vm}
programs=("$build/tests/vm/vm_midi_tests" "$build/tests/vm/vm_editor_check" "$build/tests/vm/vm_midi_relay"
          "$build/tests/vm/vm_midi_sender" "$build/tests/simulator/vq700z-device-simulator")
# The other programs on the machine, as a user runs them beside the editor.
alsa_utils=(/usr/bin/aconnect /usr/bin/aseqdump /usr/bin/amidi /usr/bin/aplaymidi)
timeout=${VQ_VM_TIMEOUT:-1200}

for program in "${programs[@]}"; do
  [ -x "$program" ] || fail "$program is not built; build it with scripts/build.sh debug-asan"
done
for program in "${alsa_utils[@]}"; do
  [ -x "$program" ] || fail "$program is not installed; run scripts/install-deps.sh"
done
tools=(qemu-system-x86_64 apt-get apt-cache dpkg xz gzip ldd timeout)
[ -n "${VQ_VM_CPUS:-}" ] && tools+=(taskset)
for tool in "${tools[@]}"; do
  hint="run scripts/install-deps.sh"
  [ "$tool" = taskset ] && hint="install Debian's util-linux"
  command -v "$tool" >/dev/null || fail "$tool is not installed; $hint"
done
[ -x /bin/busybox ] || fail "/bin/busybox is not installed; run scripts/install-deps.sh"

# The kernel that Debian's current 6.1 meta package names, unpacked once.
kernel_package() { apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}'; }
package=$(kernel_package || true)
if [ -z "$package" ]; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  # apt-get update succeeds when it reaches no mirror; it only warns.
  updated=$("${as_root[@]}" apt-get update -qq 2>&1) || true
  package=$(kernel_package || true)
  if [ -z "$package" ] && grep -q 'Failed to fetch' <<<"$updated"; then
    fail "apt-get update reached no mirror (no network?): $(grep -m1 'Failed to fetch' <<<"$updated" | cut -c1-160);" \
         "connect to Debian's mirrors and run again"
  fi
fi
[ -n "$package" ] || fail "apt knows no linux-image-amd64 kernel; add Debian 12's main archive to its sources"
version=$(apt-cache policy "$package" | awk '/Candidate:/ {print $2}')
kernel_dir="$cache/${package}_$version"
if [ ! -f "$kernel_dir/ready" ]; then
  rm -rf "$kernel_dir"
  mkdir -p "$kernel_dir/download"
  (cd "$kernel_dir/download" && apt-get download -q "$package" >download.log 2>&1) ||
    fail "cannot download $package $version (no network?; apt says why in $kernel_dir/download/download.log); connect to Debian's mirrors and run again"
  dpkg -x "$kernel_dir"/download/*.deb "$kernel_dir/unpacked" ||
    fail "cannot unpack $package $version; remove $kernel_dir and run again"
  release=$(ls "$kernel_dir/unpacked/lib/modules")
  cp "$kernel_dir/unpacked/boot/vmlinuz-$release" "$kernel_dir/vmlinuz"
  sound="$kernel_dir/unpacked/lib/modules/$release/kernel/sound"
  modules="$kernel_dir/modules/lib/modules/$release"
  mkdir -p "$modules"
  cp "$sound/soundcore.ko"* "$sound"/core/*.ko* "$sound"/core/seq/*.ko* "$sound"/drivers/snd-virmidi.ko* "$modules/"
  # busybox loads plain .ko files only.
  find "$modules" -name '*.ko.xz' -exec xz -d {} +
  rm -rf "$kernel_dir/download" "$kernel_dir/unpacked"
  touch "$kernel_dir/ready"
fi
# Kernels that Debian has since replaced.
find "$cache" -mindepth 1 -maxdepth 1 -name 'linux-image-*' ! -path "$kernel_dir" -exec rm -rf {} +

# The root file system: busybox, the programs, every library ldd names
# (with the dynamic loader), and ALSA's and Fontconfig's configuration.
image=$(mktemp -d)
trap 'rm -rf "$image"' EXIT
mkdir -p "$image"/{bin,sbin,proc,sys,dev,tmp,run,root,usr/share,vq}
cp /bin/busybox "$image/bin/busybox"
for applet in $(/bin/busybox --list); do
  [ -e "$image/bin/$applet" ] || ln -s busybox "$image/bin/$applet"
done
cp -a "$kernel_dir/modules/lib" "$image/"
cp -a /usr/share/alsa "$image/usr/share/"
# Fontconfig's configuration, without which the editor's start logs an error.
mkdir -p "$image/etc"
cp -rL /etc/fonts "$image/etc/"
cp "${programs[@]}" "${alsa_utils[@]}" "$image/vq/"
for program in "${programs[@]}" "${alsa_utils[@]}"; do
  ldd "$program" | grep -o '/[^ ]*' | while read -r library; do
    mkdir -p "$image$(dirname "$library")"
    cp -L -n "$library" "$image$library"
  done
done
cp "$root/tests/vm/init.sh" "$image/init"
cp "$root/tests/vm/other_programs.sh" "$root/tests/vm/unplugged_device.sh" "$root/tests/vm/wait_for.sh" \
  "$root/tests/vm/start_again.sh" \
  "$root/tests/skips-allowed.txt" "$root/tests/unlisted_skips.sh" "$image/vq/"
cp "$root/tests/vm/two_devices.sh" "$image/vq/"
cp "$root/tests/vm/sequencer_not_allowed.sh" "$image/vq/"
chmod +x "$image/init"
(cd "$image" && find . | /bin/busybox cpio -o -H newc 2>/dev/null | gzip -1) > "$build/vm-initramfs.gz"

log="$build/vm-test.log"
echo "vm-test: booting $package $version (log: $log)"
taskset_prefix=()
[ -n "${VQ_VM_CPUS:-}" ] && taskset_prefix=(taskset -c "$VQ_VM_CPUS")
status=0
# The kernel hands a setting it does not know on to the first process's
# environment, where the tests find it.
filter=${VQ_VM_FILTER:+ GTEST_FILTER=$VQ_VM_FILTER}
# no_timer_check: the kernel's boot-time test of the timer interrupt counts
# its ticks over a short busy wait; a host too busy to run the machine then
# lets the ticks it missed merge into one, and the kernel panics ("IO-APIC +
# timer doesn't work").
timeout "$timeout" "${taskset_prefix[@]}" qemu-system-x86_64 -accel tcg -smp 2 -m 1G \
  -kernel "$kernel_dir/vmlinuz" -initrd "$build/vm-initramfs.gz" \
  -append "console=ttyS0 panic=-1 quiet no_timer_check${filter}" -nographic -no-reboot -monitor none </dev/null >"$log" 2>&1 || status=$?
# The console's terminal codes (qemu resets and clears the terminal as it
# starts) and carriage returns are left out, so that lines quoted from it
# read as text.
LC_ALL=C sed -E 's|\x1b\[[0-?]*[ -/]*[@-~]||g; s/\x1b[()*+][0-9A-Za-z]//g; s/\x1b[@-Z\\-_c]//g; s/[\x00-\x08\x0b-\x1f\x7f]//g' "$log" >"$log.text"
mv "$log.text" "$log"
# Whatever the console printed before a line's first mark is left out; a
# program's line quoted after the mark stays quoted.
grep -a -E 'vm-(test|editor)|Failure|FAILED' "$log" | sed -E 's/(vm-(test|editor): )/\n\1/; s/^[^\n]*\n//' || true
if grep -a -q '^vm-test: PASSED' "$log"; then
  exit 0
fi
if [ "$status" -eq 124 ] && grep -a -q 'vm-test: starting the editor' "$log"; then
  echo "vm-test: the editor did not finish within $timeout s (hung?); its last output is below, the whole" \
       "console in $log; give a slow machine longer with VQ_VM_TIMEOUT" >&2
  sed -n '/vm-test: starting the editor/,$p' "$log" | tail -n +2 | tail -n 15 >&2
elif [ "$status" -eq 124 ]; then
  last=$(grep -a -v '^[[:space:]]*$' "$log" | tail -n 1)
  echo "vm-test: the machine did not reach the editor within $timeout s, its last line" \
       "\"${last:-(none)}\"; see $log, or give a slow machine longer with VQ_VM_TIMEOUT" >&2
elif ! grep -a -q 'vm-test: kernel' "$log"; then
  echo "vm-test: the machine did not boot (qemu status $status): $(tail -n 1 "$log"); see $log" >&2
elif grep -a -q '^vm-test: FAILED' "$log"; then
  echo "vm-test: FAILED: $("$root/scripts/vm-failures.sh" "$log"); see $log" >&2
else
  echo "vm-test: the machine ended before its verdict (qemu status $status); see $log" >&2
fi
exit 1
