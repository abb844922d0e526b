#!/usr/bin/env bash
# The end-to-end harness itself: a program that does not start, or starts without its window,
# fails a test within seconds (no wait for a click on an empty window id, no run into the
# time limit), and the test leaves no folder and no process behind.
source "$(dirname "$0")/lib.sh"
test_script="$(dirname "$0")/test_window.sh"
# The program's runtime folder, as a session has one (else it would make one in TMPDIR).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$WORK/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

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

# A program whose sanitizer reports (it goes on running, as with halt_on_error=0).
cat >"$WORK/reporting" <<SH
#!/bin/sh
echo "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010" >&2
exec "$DNIVO" "\$@"
SH
chmod +x "$WORK/reporting"
start=$SECONDS
out=$(DNIVO="$WORK/reporting" ASSETS="$ASSETS" TMPDIR="$WORK/tmp" timeout 120 "$(dirname "$0")/test_hidpi.sh" 2>&1)
rc=$?
check_eq "a sanitizer report fails the test" "$rc" 1
check "naming it" grep -q 'FAIL - no sanitizer report in dnivo.log: ==1==ERROR: AddressSanitizer' <<<"$out"
check "no folder left behind" test -z "$(ls -A "$WORK/tmp")"
finish
