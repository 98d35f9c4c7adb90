#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors,
# runs the lint and runs every test under the sanitizers (the ALSA ones in a
# small virtual machine), fuzzes every reader of outside bytes for a short
# while, runs the threaded tests once more under ThreadSanitizer in an
# optimised build, and builds the editor as scripts/run.sh builds it, and
# the benchmarks on top of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Started with no input at all, the stages get an empty one: a program
# whose input is closed takes the first file it opens for it.
[ -e "/proc/$$/fd/0" ] || exec </dev/null

# The stage that runs now; the one named when the command fails.
stage=
# Jobs that run beside the stages at a lower priority, taking the cores
# that the tests leave idle while they wait for windows, devices and
# timeouts: each has its log in build/<job>.log and, once it has ended,
# its exit status in build/<job>.status.
beside_jobs=()
declare -A beside_pid beside_title

# Starts a job beside the stages: JOB TITLE NICENESS COMMAND...
# Its session, which lets it be stopped whole, is a scheduling group of its
# own where the kernel groups sessions; without the group's own niceness
# it took an equal share of the cores beside the tests, whatever its nice.
beside() {
  local job=$1 title=$2 niceness=$3
  shift 3
  # In a fresh clone the first job comes before any build has made the folder.
  mkdir -p "$root/build"
  rm -f "$root/build/$job.status"
  setsid nice -n "$niceness" bash -c \
    'echo "$2" 2>/dev/null >/proc/self/autogroup; "${@:3}"; echo $? >"$1"' \
    _ "$root/build/$job.status" "$niceness" "$@" >"$root/build/$job.log" 2>&1 &
  beside_pid[$job]=$!
  beside_title[$job]=$title
  beside_jobs+=("$job")
}

# The exit status of a job beside the stages that has ended; nothing while it runs.
beside_status() {
  local file="$root/build/$1.status"
  if [ -f "$file" ]; then cat "$file"; elif ! kill -0 "${beside_pid[$1]}" 2>/dev/null; then echo 1; fi
}

# Waits for a job beside the stages, shows its output and returns its status.
join_beside() {
  local job=$1 status
  wait "${beside_pid[$job]}" || true
  status=$(beside_status "$job")
  unset "beside_pid[$job]"
  cat "$root/build/$job.log"
  return "$status"
}

# The stage that waits for a job beside the stages: join_stage NAME JOB
join_stage() {
  stage=$1
  join_beside "$2"
}

# Writes the command's own lines; once its output is gone (the reader of a
# pipe ended, a terminal hung up), to its error output, else nowhere: the
# stop and the exit status never depend on them.
say() {
  printf '%s\n' "$@" 2>/dev/null || printf '%s\n' "$@" >&2 2>/dev/null || true
}

# A stage that fails ends the command. A build beside the stages that
# fails is reported when the stage that waits for it does, or when another
# stage fails first. The lint, when it has ended, and a build beside it that
# failed give their output; a job still running is stopped and says so.
# The last lines name every stage that failed, the one that ended the
# command last. Everything is stopped before a line is written.
finish() {
  local status=$? job job_status log lines=() failed=()
  [ "$status" -eq 0 ] && return
  trap '' PIPE
  set +e
  for job in "${beside_jobs[@]}"; do
    [ -n "${beside_pid[$job]:-}" ] || continue
    job_status=$(beside_status "$job")
    if [ -n "$job_status" ]; then
      # A build that passed has nothing to say; the lint has its verdict.
      [ "$job" = lint ] || [ "$job_status" -ne 0 ] || continue
      lines+=("== ${beside_title[$job]}, finished before the stage \"$stage\" failed")
      log=$(cat "$root/build/$job.log")
      [ -z "$log" ] || lines+=("$log")
      [ "$job_status" -eq 0 ] ||
        failed+=("== FAILED: the test command's stage \"${beside_title[$job]}\" (exit status $job_status)")
    else
      echo "${beside_title[$job]}: stopped unfinished, as the stage \"$stage\" failed" >>"$root/build/$job.log"
      lines+=("== ${beside_title[$job]} stopped unfinished, as the stage \"$stage\" failed ($root/build/$job.log)")
    fi
  done
  stop_started
  failed+=("== FAILED: the test command's stage \"$stage\" (exit status $status)")
  say "${lines[@]}" "${failed[@]}"
}
trap finish EXIT
# The mark of what the command starts.
export VQ_TEST_COMMAND=$$

# The processes that the command started and that still run: those below
# it or below one of the PIDs given (found before, and perhaps left to init
# since), those that carry its mark in their environment (a Ctrl+C can end
# a parent before the command looks), whichever group or session they went
# to, and those left in the sessions of the jobs beside the stages.
#   started_processes [PID...]
started_processes() {
  local stat line fields pid above roots=" $$ $* " sessions=" ${beside_pid[*]} " marked
  declare -A parent session
  # grep fails on the processes that end while it reads.
  marked=" $(grep -lsxz "VQ_TEST_COMMAND=$$" /proc/[0-9]*/environ | cut -d/ -f3 | tr '\n' ' ' || true) "
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    pid=${stat#/proc/}
    pid=${pid%/stat}
    # What follows the name in brackets: state, parent, group, session.
    read -r -a fields <<<"${line##*) }"
    [ "${fields[0]}" != Z ] || continue
    parent[$pid]=${fields[1]}
    session[$pid]=${fields[3]}
  done
  # Not the command itself, nor the subshell that looks.
  for pid in "${!parent[@]}"; do
    above=$pid
    until [ -z "$above" ] || [ "$above" = "$BASHPID" ] || [[ $roots == *" $above "* ]] ||
      [[ $marked == *" $above "* ]] || [[ $sessions == *" ${session[$above]:-none} "* ]]; do
      above=${parent[$above]:-}
    done
    [ -z "$above" ] || [ "$above" = "$BASHPID" ] || [ "$pid" = $$ ] || echo "$pid"
  done
}

# The time in microseconds.
now() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# Stops every process that the command started: asks them to end, gives
# them ten seconds to tidy up, however long a look at the processes takes,
# and then ends those still there.
stop_started() {
  local pids=() signal=TERM kills=0 deadline
  deadline=$(($(now) + 10000000))
  while mapfile -t pids < <(started_processes "${pids[@]}"); [ "${#pids[@]}" -gt 0 ]; do
    [ "$(now)" -lt "$deadline" ] || signal=KILL
    kill -"$signal" "${pids[@]}" 2>/dev/null || true
    # One that the kernel holds may outlive SIGKILL a while; it is not waited for.
    [ "$signal" = TERM ] || ((++kills < 10)) || return 0
    sleep 0.2
  done
}

# An interrupt (Ctrl+C, SIGTERM, or SIGHUP when the terminal or the ssh
# session goes) stops what the command started, jobs beside the stages
# included, and names the stage it came in; so does SIGPIPE, when the
# reader of the command's output has gone.
interrupted() {
  local signal=$1 job running=() lines=()
  trap '' INT TERM HUP PIPE
  trap - EXIT
  set +e
  for job in "${beside_jobs[@]}"; do
    [ -n "${beside_pid[$job]:-}" ] && [ -z "$(beside_status "$job")" ] && running+=("$job")
  done
  stop_started
  wait 2>/dev/null
  for job in "${running[@]}"; do
    echo "${beside_title[$job]}: stopped unfinished, as the command was interrupted" >>"$root/build/$job.log"
    lines+=("== ${beside_title[$job]} stopped unfinished, as the command was interrupted ($root/build/$job.log)")
  done
  say "${lines[@]}" "== INTERRUPTED (SIG$signal): the test command stopped in its stage \"$stage\""
  exit $((128 + $(kill -l "$signal")))
}
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM
trap 'interrupted HUP' HUP
trap 'interrupted PIPE' PIPE

# Runs one stage under its name, in the background so that an interrupt is
# seen at once, not when the stage has ended; as in the foreground, with
# the terminal's input, and Ctrl+C reaches it.
run_stage() {
  stage=$1
  shift
  (
    trap - INT QUIT
    "$@"
  ) <&0 &
  wait $!
}

# Runs ctest in the build folder; a test that skips passes only when
# tests/skips-allowed.txt lists it, with the reason it may. ctest runs most
# programs a suite at a time: their tests name their own skips in a file.
run_ctest() {
  local build=$1 log skips skipped unexpected
  log="$build/ctest.log"
  skips="$build/skipped-tests.txt"
  rm -f "$skips"
  VQ_SKIPPED_TESTS=$skips ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$(nproc)" \
    --timeout 600 | tee "$log"
  skipped=$( (sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Skipped\|Disabled\|Not Run\))$/\1/p' "$log"
              cat "$skips" 2>/dev/null || true) | sort -u)
  unexpected=$("$root/tests/unlisted_skips.sh" "$root/tests/skips-allowed.txt" <<<"$skipped")
  if [ -n "$unexpected" ]; then
    sed 's/^/== skipped, and not in tests\/skips-allowed.txt: /' <<<"$unexpected"
    return 1
  fi
  [ -z "$skipped" ] || sed 's/^/== skipped, as tests\/skips-allowed.txt lets it: /' <<<"$skipped"
}

run_stage "install the packages" "$root/scripts/install-deps.sh" tests
run_stage "check the format" "$root/scripts/check-format.sh"
# The release build is the editor as scripts/run.sh and scripts/install.sh
# build it, with GCC's optimiser warnings as errors, and then the
# benchmarks over its objects; nothing waits for it but its verdict, at the
# end. It starts first, beside the build of the tests, taking the cores
# that that build's configuring and last links leave idle, and later, at a
# lower priority than the fuzz and ThreadSanitizer builds that stages wait
# for, those that the tests leave idle.
beside release-build "build release" 17 bash -c '"$1" release && "$1" bench' _ "$root/scripts/build.sh"
run_stage "build debug-asan" "$root/scripts/build.sh" debug-asan

# The fuzz and ThreadSanitizer builds, one after the other, go beside the
# tests, ahead of the release build and the lint, which runs at the lowest
# priority; the stages that run what they build wait for them. The lint
# needs nothing that the tests make; its output and verdict come at the end.
beside fuzz-build "build fuzz" 15 "$root/scripts/build.sh" fuzz
after='tail --pid="$1" -f /dev/null; exec "$2" "$3"'
beside tsan-build "build tsan" 15 bash -c "$after" _ "${beside_pid[fuzz-build]}" "$root/scripts/build.sh" tsan
beside lint clang-tidy 19 "$root/scripts/tidy.sh" debug-asan

# The caller's settings do not choose what runs: GoogleTest's from the
# environment (a shard of the tests, a filter, repeats) are dropped.
for name in $(compgen -e -X '!GTEST_*'); do unset "$name"; done
# The caller's sanitizer options may add to ours but not turn off a check
# that the verdict relies on: ours come after them, and a flag's last value
# holds. LSan's and UBSan's options are read after ASan's and take its leak
# check and exit status too; the caller's values of those are dropped there.
# So are, in each, the flags that pass a fault without a value of ours to
# hold against them: a file of suppressions, a file of further options, a
# leak check that waits for a call that never comes, a report written to a
# file instead of the output, ASan's checks that can be turned off, and
# ThreadSanitizer's reports and what it can be told to ignore.
#   with_callers VARIABLE OURS [FLAG...]: VARIABLE's value without the FLAGs
#   (patterns), then OURS
with_callers() {
  local options=() kept=() option flag
  IFS=$' \t\n,:' read -r -a options <<<"${!1:-}"
  for option in "${options[@]}"; do
    # A flag is a pattern.
    for flag in "${@:3}"; do [[ $option != $flag=* ]] || continue 2; done
    kept+=("$option")
  done
  [ -z "$2" ] || kept+=("$2")
  (IFS=:; echo "${kept[*]}")
}
hiding=(suppressions include include_if_exists log_path)
leaks=(detect_leaks exitcode leak_check_at_exit)
asan_checks=(detect_odr_violation detect_container_overflow alloc_dealloc_mismatch new_delete_type_mismatch
             allow_user_poisoning poison_heap replace_str replace_intrin 'intercept_*' halt_on_error)
export ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS
ASAN_OPTIONS=$(with_callers ASAN_OPTIONS detect_leaks=1:abort_on_error=1:exitcode=1 "${hiding[@]}" \
  leak_check_at_exit "${asan_checks[@]}")
[ -z "${LSAN_OPTIONS:-}" ] || LSAN_OPTIONS=$(with_callers LSAN_OPTIONS "" "${hiding[@]}" "${leaks[@]}")
UBSAN_OPTIONS=$(with_callers UBSAN_OPTIONS print_stacktrace=1:halt_on_error=1 "${hiding[@]}" "${leaks[@]}")
TSAN_OPTIONS=$(with_callers TSAN_OPTIONS halt_on_error=1:second_deadlock_stack=1:exitcode=1 "${hiding[@]}" \
  'report_*' 'ignore_*' detect_deadlocks)
run_stage "ctest (debug-asan)" run_ctest "$root/build/debug-asan"
run_stage "the dialog gallery (build/debug-asan/screenshots)" \
  cmake --build "$root/build/debug-asan" --target dialog_gallery
run_stage "the ALSA tests in the virtual machine" "$root/scripts/vm-test.sh" "$root/build/debug-asan"
join_stage "build fuzz" fuzz-build
run_stage "fuzz" "$root/scripts/fuzz.sh" 15
join_stage "build tsan" tsan-build
run_stage "ctest (tsan)" run_ctest "$root/build/tsan"
join_stage "build release" release-build
echo "== clang-tidy"
join_stage "clang-tidy" lint
