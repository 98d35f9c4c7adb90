# Sourced by the machine's scripts: waits until the condition holds, up to
# the given seconds; past that, says what it waited for (with the script's
# own say) and ends the script.
#   wait_for CONDITION SECONDS WHAT
wait_for() {
  n=0
  until eval "$1"; do
    n=$((n + 1))
    [ $n -ge $(($2 * 5)) ] && { say "FAILED: gave up waiting for $3"; exit 1; }
    sleep 0.2
  done
}
