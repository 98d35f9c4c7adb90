#!/bin/sh
# Runs one process of a test program for ctest, which sees only its exit
# status: a program that ends with status 0 before GoogleTest's run of its
# tests has ended (exit() in the middle of a suite, or in a static
# initialiser before main) fails here, named. GoogleTest makes the file that
# TEST_PREMATURE_EXIT_FILE names when its run starts and removes it when the
# run ends; made here first, it stays after a run that never started, too.
#   run_to_the_end.sh PROGRAM [ARGUMENT...]
unfinished=$(mktemp "${TMPDIR:-/tmp}/vq-test-run.XXXXXX") || exit 1
TEST_PREMATURE_EXIT_FILE=$unfinished "$@"
status=$?
if [ -e "$unfinished" ]; then
  rm -f "$unfinished"
  if [ "$status" -eq 0 ]; then
    echo "FAILED: $* ended with exit status 0 before its tests had all run"
    exit 1
  fi
fi
exit "$status"
