#!/usr/bin/env bash
# Installs the Debian 12 packages that a use of the project needs; does
# nothing when they are all there already.
#   install-deps.sh [editor|tests] [--list]
#   editor  building, running and installing the editor (scripts/run.sh,
#           scripts/install.sh)
#   tests   those and what the test command needs (scripts/test.sh); the default
# --list prints the packages, one a line, instead of installing them.
set -euo pipefail

# The compiler, the build's tools, the libraries that the editor and the
# test device link and their headers, the fonts that the editor draws with,
# the tools that tell a desktop of an installed editor, and those that open
# a library file with it under a plain window manager (xdg-open there asks
# mimetype for the file's type and mimeopen for a program named in quotes).
editor_packages=(
  build-essential cmake ninja-build pkg-config ccache lld
  juce-modules-source
  libpng-dev zlib1g-dev
  libsdl2-dev libxcb1-dev libxi-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-ipafont-gothic
  libasound2-dev
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
)
# The tests, the benchmarks, the fuzzers, the lint and the format check,
# the virtual displays, window managers and desktop tools that the desktop
# tests drive, and the virtual machine of the ALSA tests.
tests_packages=(
  clang libclang-rt-14-dev clang-format clang-tidy jq
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip libxtst-dev openbox icewm xfwm4 dbus-daemon
  libglib2.0-bin
  qemu-system-x86 busybox-static xz-utils alsa-utils
)

use=tests
list=
for argument in "$@"; do
  case "$argument" in
    editor | tests) use=$argument ;;
    --list) list=1 ;;
    *) echo "usage: $0 [editor|tests] [--list]" >&2; exit 2 ;;
  esac
done
packages=("${editor_packages[@]}")
[ "$use" = editor ] || packages+=("${tests_packages[@]}")
if [ -n "$list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
