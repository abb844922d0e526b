#!/usr/bin/env bash
# The end-to-end harness itself: a program that does not start, or starts without its window,
# fails a test within seconds (no wait for a click on an empty window id, no run into the
# time limit), and the test leaves no folder and no process behind.
source "$(dirname "$0")/lib.sh"
test_script="$(dirname "$0")/test_window.sh"

# run_broken PROGRAM: runs the window test against PROGRAM in a temporary folder of its own;
# sets out, rc and took (seconds).
run_broken() {
  local start=$SECONDS
  mkdir -p "$WORK/tmp"
  out=$(DNIVO=$1 TMPDIR="$WORK/tmp" timeout 120 "$test_script" 2>&1)
  rc=$?
  took=$((SECONDS - start))
}

run_broken /bin/false
check_eq "a program that ends at once: the test fails" "$rc" 1
check "within seconds (took $took s)" test "$took" -le 20
check "saying that the program ended" grep -q 'FAIL - the program ended unexpectedly' <<<"$out"
check "no folder left behind" test -z "$(ls -A "$WORK/tmp")"

# A program that runs on without ever making its window.
cat >"$WORK/windowless" <<SH
#!/bin/sh
echo \$\$ >"$WORK/windowless.pid"
exec sleep 300
SH
chmod +x "$WORK/windowless"
run_broken "$WORK/windowless"
check_eq "a program without a window: the test fails" "$rc" 1
check "within seconds (took $took s)" test "$took" -le 30
check "saying that there is no clock window" grep -q 'FAIL - no clock window' <<<"$out"
check "no folder left behind" test -z "$(ls -A "$WORK/tmp")"
check "the program is stopped" test -n "$(cat "$WORK/windowless.pid")" -a ! -e "/proc/$(cat "$WORK/windowless.pid")"
finish
