#!/usr/bin/env bash
# Installs what is missing, builds the release editor and installs it for the
# desktop (the editor, its menu entry and icon, and the type of its library
# files) under PREFIX, by default ~/.local. scripts/uninstall.sh PREFIX
# removes it again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(realpath -m -- "${1:-$HOME/.local}")

"$root/scripts/install-deps.sh" editor
"$root/scripts/build.sh" release
cmake --install "$root/build/release" --prefix "$prefix"
