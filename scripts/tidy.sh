#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the editor's own sources, as compiled in
# build/<config> (default debug-asan, which must have been configured).
# A file is not checked again while its command, the checks and the text of
# the source and of every header it includes (comments and NOLINTs with it)
# are those of a pass before: passes are remembered in
# ~/.cache/vq700z-editor/tidy, and those unused for 30 days are removed.
# The last line says how many files were checked and what was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-debug-asan}
build="$root/build/$config"
cache=${VQ_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vq700z-editor/tidy}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "clang-tidy: $build is not configured; run scripts/build.sh $config first" >&2
  exit 2
fi
mkdir -p "$cache"
find "$cache" -type f -mtime +30 -delete
outcomes=$(mktemp)
trap 'rm -f "$outcomes"' EXIT
export root build cache outcomes

# The static analyzer looks at each function with its short callees only
# (its shallow mode): following every call path took half of a cold lint's
# time, while the sanitizers and the fuzzers run those paths.
analyzer_mode=shallow
salt=$( (clang-tidy --version; cat "$root/.clang-tidy"; echo "$analyzer_mode") | sha256sum | cut -c1-64)
export analyzer_mode
export salt

check_one() {
  local file=$1 command headers key
  command=$(jq -r --arg f "$file" '.[] | select(.file == $f) | .command' "$build/compile_commands.json" | head -n1)
  # The files the compiler reads for it, as its dependency list names them.
  if ! headers=$(cd "$build" && eval "$(sed -E 's# -o [^ ]+##' <<<"$command") -M -MT key"); then
    echo "clang-tidy: the compiler cannot list what $file includes"
    echo failed >>"$outcomes"
    return 1
  fi
  # The key: checks, command, and each of those files' name and whole text,
  # with this clone's path taken out.
  key=$( (echo "$salt"; echo "$command";
          sed -e 's#\\$##' -e 's#^key:##' <<<"$headers" | tr ' ' '\n' | grep -v '^$' | sort -u |
            xargs -r sha256sum) |
         sed "s#$root#<root>#g" | sha256sum | cut -c1-64)
  if [ -f "$cache/$key" ]; then
    touch "$cache/$key"
    echo cached >>"$outcomes"
    return 0
  fi
  if clang-tidy --quiet -p "$build" --extra-arg=-Xclang --extra-arg=-analyzer-config \
      --extra-arg=-Xclang --extra-arg="mode=$analyzer_mode" "$file" >"$cache/$key.log" 2>&1; then
    mv "$cache/$key.log" "$cache/$key"
    echo checked >>"$outcomes"
  else
    cat "$cache/$key.log"
    rm -f "$cache/$key.log"
    echo failed >>"$outcomes"
    return 1
  fi
}
export -f check_one

status=0
jq -r '.[].file' "$build/compile_commands.json" |
  grep -E "^$root/(platform|framework|model|app|editor)/" | sort -u |
  xargs -r -P "$(nproc)" -I{} bash -c 'check_one "$1"' _ {} || status=$?
files=$(wc -l <"$outcomes")
[ "$files" -eq 1 ] && noun=file || noun=files
cached=$(grep -c '^cached$' "$outcomes" || true)
failed=$(grep -c '^failed$' "$outcomes" || true)
if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
  echo "clang-tidy: stopped after $files $noun (status $status)"
  exit "$status"
fi
if [ "$failed" -ne 0 ]; then
  echo "clang-tidy: $files $noun, $cached from the cache, $failed with findings (above)"
  exit 1
fi
echo "clang-tidy: $files $noun, $cached from the cache, no findings"
