#!/bin/sh
# Reads the names of the tests that skipped, one a line, and prints those
# that the list of allowed skips does not name.
#   unlisted_skips.sh SKIPS_ALLOWED_TXT < skipped
allowed="${TMPDIR:-/tmp}/skips-allowed.$$"
trap 'rm -f "$allowed"' EXIT
sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$1" >"$allowed" || exit 2
grep -v '^$' | grep -vxF -f "$allowed"
# grep's 1 only says that every skip was listed.
[ $? -le 1 ]
