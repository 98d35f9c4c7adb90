#!/usr/bin/env bash
# Removes the editor that scripts/install.sh put under PREFIX, by default
# ~/.local: the program, its menu entry, icon and the type of its library
# files, as the prefix's manifest lists them, and refreshes the desktop's
# caches there. An install into another prefix stays as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$HOME/.local}

cmake -DPREFIX="$prefix" -P "$root/cmake/Uninstall.cmake"
