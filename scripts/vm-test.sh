#!/usr/bin/env bash
# Runs the ALSA tests on a real kernel sequencer: boots a small qemu machine
# (no KVM needed) from Debian's kernel, its sound modules with snd-virmidi,
# busybox, and the test programs of a build folder with the libraries they
# load. The machine prints its verdict on the serial console.
#   scripts/vm-test.sh [build folder]     (default build/debug-asan)
# Kernel and modules are cached in ~/.cache/vq700z-vm, keyed by version.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/debug-asan}" && pwd)
cache=${VQ_VM_CACHE:-$HOME/.cache/vq700z-vm}
programs=("$build/tests/vm/vm_midi_tests" "$build/tests/vm/vm_editor_check" "$build/tests/vm/vm_midi_relay"
          "$build/tests/simulator/vq700z-device-simulator")
# The other programs on the machine, as a user runs them beside the editor.
alsa_utils=(/usr/bin/aconnect /usr/bin/aseqdump /usr/bin/amidi /usr/bin/aplaymidi)

for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "vm-test: $program is not built" >&2; exit 2; }
done
for program in "${alsa_utils[@]}"; do
  [ -x "$program" ] || { echo "vm-test: $program is missing (apt-get install alsa-utils)" >&2; exit 2; }
done

# The kernel that Debian's current 6.1 meta package names, unpacked once.
kernel_package() { apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ {print $2; exit}'; }
package=$(kernel_package)
if [ -z "$package" ]; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  package=$(kernel_package)
fi
[ -n "$package" ] || { echo "vm-test: no Debian kernel package found (apt-get update?)" >&2; exit 2; }
version=$(apt-cache policy "$package" | awk '/Candidate:/ {print $2}')
kernel_dir="$cache/${package}_$version"
if [ ! -f "$kernel_dir/ready" ]; then
  rm -rf "$kernel_dir"
  mkdir -p "$kernel_dir/download"
  (cd "$kernel_dir/download" && apt-get download -q "$package" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  dpkg -x "$kernel_dir"/download/*.deb "$kernel_dir/unpacked"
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

# The root file system: busybox, the programs, every library ldd names
# (with the dynamic loader) and ALSA's configuration.
image=$(mktemp -d)
trap 'rm -rf "$image"' EXIT
mkdir -p "$image"/{bin,sbin,proc,sys,dev,tmp,run,root,usr/share,vq}
cp /bin/busybox "$image/bin/busybox"
for applet in $(/bin/busybox --list); do
  [ -e "$image/bin/$applet" ] || ln -s busybox "$image/bin/$applet"
done
cp -a "$kernel_dir/modules/lib" "$image/"
cp -a /usr/share/alsa "$image/usr/share/"
cp "${programs[@]}" "${alsa_utils[@]}" "$image/vq/"
for program in "${programs[@]}" "${alsa_utils[@]}"; do
  ldd "$program" | grep -o '/[^ ]*' | while read -r library; do
    mkdir -p "$image$(dirname "$library")"
    cp -L -n "$library" "$image$library"
  done
done
cp "$root/tests/vm/init.sh" "$image/init"
cp "$root/tests/vm/other_programs.sh" "$root/tests/vm/unplugged_device.sh" "$image/vq/"
chmod +x "$image/init"
(cd "$image" && find . | /bin/busybox cpio -o -H newc 2>/dev/null | gzip -1) > "$build/vm-initramfs.gz"

log="$build/vm-test.log"
echo "vm-test: booting $package $version (log: $log)"
taskset_prefix=()
[ -n "${VQ_VM_CPUS:-}" ] && taskset_prefix=(taskset -c "$VQ_VM_CPUS")
status=0
timeout "${VQ_VM_TIMEOUT:-1200}" "${taskset_prefix[@]}" qemu-system-x86_64 -accel tcg -smp 2 -m 1G \
  -kernel "$kernel_dir/vmlinuz" -initrd "$build/vm-initramfs.gz" \
  -append "console=ttyS0 panic=-1 quiet" -nographic -no-reboot -monitor none </dev/null >"$log" 2>&1 || status=$?
grep -a -E 'vm-(test|editor)|Failure|FAILED' "$log" | tr -d '\r' | sed -E 's/^.*(vm-(test|editor): )/\1/' || true
if grep -q '^vm-test: PASSED' "$log"; then
  exit 0
fi
echo "vm-test: FAILED (qemu status $status); see $log" >&2
exit 1
