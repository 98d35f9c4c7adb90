#!/bin/sh
# Passes when COMMAND refuses as it should: it ends with STATUS and says
# MESSAGE (an extended regular expression), without a sanitizer's report.
# A crash, a report or another refusal fails.
#   expect_refusal.sh STATUS MESSAGE COMMAND...
wanted_status=$1
message=$2
shift 2
said=$("$@" 2>&1)
status=$?
printf '%s\n' "$said"
if printf '%s\n' "$said" | grep -Eq 'runtime error:|Sanitizer'; then
  echo "FAILED: a sanitizer reported a fault"
  exit 1
fi
if [ "$status" -ne "$wanted_status" ]; then
  echo "FAILED: exit status $status, not $wanted_status"
  exit 1
fi
if ! printf '%s\n' "$said" | grep -Eq -- "$message"; then
  echo "FAILED: the refusal did not say: $message"
  exit 1
fi
