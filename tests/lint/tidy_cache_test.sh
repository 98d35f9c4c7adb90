#!/usr/bin/env bash
# The lint on a scratch copy of one class whose self-assignment is allowed by
# a NOLINT in its header: a pass is remembered, removing the NOLINT fails the
# lint even then, the last line says what was done, a build folder never
# configured is named, and passes unused for long are removed. Sources that
# the build compiles in a batch are checked in it: a fault in one of them is
# found and named, and a source of ours batched only with others' is named.
#   tests/lint/tidy_cache_test.sh SOURCE_ROOT
set -euo pipefail
source_root=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/clone"
export VQ_TIDY_CACHE="$scratch/cache"
mkdir -p "$root/scripts" "$root/framework/services"
cp "$source_root/scripts/tidy.sh" "$root/scripts/"
cp "$source_root/.clang-tidy" "$root/"

header="$root/framework/services/Named.h"
cat >"$header" <<'CODE'
#pragma once
class CNamed
{
public:
    // Nothing is copied, so assigning an object to itself is harmless.
    CNamed& operator=(const CNamed&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    int id = 0;
    char name[8] = {};  // an array, which a copy would have to guard
};
CODE
printf '#include "framework/services/Named.h"\nint Id(const CNamed& named) { return named.id; }\n' \
  >"$root/framework/services/Named.cpp"

fail() { echo "FAILED: $*" >&2; exit 1; }
# Runs the lint; its status, and its output in $said.
lint() { status=0; said=$("$root/scripts/tidy.sh" 2>&1) || status=$?; echo "$said"; }
last_line() { tail -n1 <<<"$said"; }

lint
[ "$status" -eq 2 ] || fail "an unconfigured build folder gave status $status"
[ "$said" = "clang-tidy: $root/build/debug-asan is not configured; run scripts/build.sh debug-asan first" ] ||
  fail "an unconfigured build folder was not named"

mkdir -p "$root/build/debug-asan"
jq -n --arg root "$root" '[{directory: ($root + "/build/debug-asan"), file: ($root + "/framework/services/Named.cpp"),
  command: ("/usr/bin/c++ -I" + $root + " -std=c++20 -o Named.o -c " + $root + "/framework/services/Named.cpp")}]' \
  >"$root/build/debug-asan/compile_commands.json"
mkdir -p "$VQ_TIDY_CACHE"
touch -d '40 days ago' "$VQ_TIDY_CACHE/long-unused-pass"

lint
[ "$status" -eq 0 ] || fail "the allowed self-assignment failed the lint"
[ "$(last_line)" = "clang-tidy: 1 file, 0 from the cache, no findings" ] || fail "the first pass said: $(last_line)"
[ ! -e "$VQ_TIDY_CACHE/long-unused-pass" ] || fail "a pass unused for 40 days was kept"

lint
[ "$status" -eq 0 ] && [ "$(last_line)" = "clang-tidy: 1 file, 1 from the cache, no findings" ] ||
  fail "the unchanged file was not taken from the cache: $(last_line)"

# Only a comment changes: the preprocessed text stays the same.
sed -i 's#  // NOLINT(bugprone-unhandled-self-assignment)##' "$header"
lint
[ "$status" -ne 0 ] || fail "removing the NOLINT passed the lint"
grep -q 'bugprone-unhandled-self-assignment' <<<"$said" || fail "the finding was not shown"
[ "$(last_line)" = "clang-tidy: 1 file, 0 from the cache, 1 with findings (above)" ] ||
  fail "the failing lint said: $(last_line)"
# The build's batch of two sources, as CMake writes it; the second moves from
# a string and reads it again.
sed -i 's#\(return \*this; }\)#\1  // NOLINT(bugprone-unhandled-self-assignment)#' "$header"
cat >"$root/framework/services/Moved.cpp" <<'CODE'
#include <string>
#include <utility>
int Moved(std::string text) { std::string kept = std::move(text); return int(text.size() + kept.size()); }
CODE
batch="$root/build/debug-asan/framework/services/CMakeFiles/vq_services.dir/Unity/unity_0_cxx.cxx"
mkdir -p "$(dirname "$batch")"
for source in Named Moved; do
  printf '// NOLINTNEXTLINE(bugprone-suspicious-include)\n#include "%s"\n' "$root/framework/services/$source.cpp"
done >"$batch"
commands() {
  jq -n --arg root "$root" --arg batch "$1" '[{directory: ($root + "/build/debug-asan"), file: $batch,
    command: ("/usr/bin/c++ -I" + $root + " -std=c++20 -o batch.o -c " + $batch)}]' \
    >"$root/build/debug-asan/compile_commands.json"
}
commands "$batch"
lint
[ "$status" -ne 0 ] || fail "a use after move in a batch passed the lint"
grep -q "Moved.cpp:3:.*bugprone-use-after-move" <<<"$said" || fail "the batch's finding was not named"
[ "$(last_line)" = "clang-tidy: 2 files, 0 from the cache, 1 with findings (above)" ] ||
  fail "the failing batch said: $(last_line)"

# The same batch in a program outside the editor's libraries.
other="$root/build/debug-asan/tools/CMakeFiles/tool.dir/Unity/unity_0_cxx.cxx"
mkdir -p "$(dirname "$other")"
cp "$batch" "$other"
commands "$other"
lint
[ "$status" -eq 2 ] && grep -q "compiled only in a batch with sources not the editor's own" <<<"$said" ||
  fail "sources batched only outside the editor's libraries were not named (status $status)"
echo "PASSED"
