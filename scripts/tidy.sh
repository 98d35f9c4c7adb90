#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the editor's own sources, as compiled in
# build/<config> (default debug-asan, which must have been configured).
# Sources that the build compiles in a batch (a unity file) are checked in
# that batch: JUCE's and the standard library's headers, where nearly all of
# the checks' time goes, are then walked once a batch, not once a file.
# A batch or file is not checked again while its command, the checks and the
# text of each source and of every header it includes (comments and NOLINTs
# with it) are those of a pass before: passes are remembered in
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

# Checks one unit that clang-tidy parses, a source or a batch: a line of
# the unit and its sources, tab-separated.
check_one() {
  local unit sources command headers key outcome named
  IFS=$'\t' read -ra sources <<<"$1"
  unit=${sources[0]}
  sources=("${sources[@]:1}")
  command=$(jq -r --arg f "$unit" '.[] | select(.file == $f) | .command' "$build/compile_commands.json" | head -n1)
  # The files the compiler reads for it, as its dependency list names them.
  if ! headers=$(cd "$build" && eval "$(sed -E 's# -o [^ ]+##' <<<"$command") -M -MT key"); then
    echo "clang-tidy: the compiler cannot list what $unit includes"
    printf 'failed\n' >>"$outcomes"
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
    outcome=cached
  elif clang-tidy --quiet -p "$build" --extra-arg=-Xclang --extra-arg=-analyzer-config \
      --extra-arg=-Xclang --extra-arg="mode=$analyzer_mode" "$unit" >"$cache/$key.log" 2>&1; then
    mv "$cache/$key.log" "$cache/$key"
    outcome=checked
  else
    cat "$cache/$key.log"
    # A batch's findings count against the sources that they name, at least one.
    named=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/\1/p' "$cache/$key.log" | sort -u |
              grep -cxFf - <(printf '%s\n' "${sources[@]}") || true)
    rm -f "$cache/$key.log"
    for ((i = 0; i < ${#sources[@]}; i++)); do
      if [ "$i" -lt "$named" ] || [ "$i" -eq 0 ]; then echo failed; else echo checked; fi
    done >>"$outcomes"
    return 1
  fi
  for _ in "${sources[@]}"; do echo "$outcome"; done >>"$outcomes"
}
export -f check_one

status=0
# Each unit that the build compiles, and its sources, tab-separated: a unity
# file names its sources in its includes.
own="^$root/(platform|framework|model|app|editor)/"
units=$(jq -r '.[].file' "$build/compile_commands.json" | sort -u | awk '
  /\/Unity\/unity_/ {
    unit = $0
    while ((getline line <unit) > 0)
      if (sub(/^#include "/, "", line) && sub(/"$/, "", line)) $0 = $0 "\t" line
    close(unit)
    print
    next
  }
  { print $0 "\t" $0 }')
# The batches of the editor's libraries and its sources compiled alone; of
# those with the same sources, one.
ours="^($root|$build)/(platform|framework|model|app|editor)/"
checked_units=$(awk -F'\t' -v own="$own" -v ours="$ours" '
                  $1 !~ ours { next } { for (i = 2; i <= NF; i++) if ($i !~ own) next; print }' <<<"$units" |
                  sort -t$'\t' -k2 -u)
# A source of ours that the build compiles only beside files of others'
# would go unchecked.
unchecked=$(comm -23 <(cut -f2- <<<"$units" | tr '\t' '\n' | grep -E "$own" | sort -u) \
                     <(cut -f2- <<<"$checked_units" | tr '\t' '\n' | sort -u))
if [ -n "$unchecked" ]; then
  echo "clang-tidy: compiled only in a batch with sources not the editor's own:" $unchecked >&2
  exit 2
fi
xargs -r -d '\n' -P "$(nproc)" -I{} bash -c 'check_one "$1"' _ {} <<<"$checked_units" || status=$?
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
