#!/usr/bin/env bash
# One instance a session: a second start brings up the first one's clock window and ends;
# a lock left by a killed instance is taken over; another user runs an instance of its own.
# Clients that connect and say nothing do not hold up the program; a runtime folder that is
# not the user's own is not used, and a link planted as the lock is not followed.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")
desktop_start 800x600 || exit 1
desktop_start_tray || exit 1

icons() { xwininfo -root -tree | grep -c '"dnivo": ("dnivo" "dnivo")'; }
dnivos() { pgrep -x dnivo -u "$(id -u)" | while read -r p; do [ "$(readlink /proc/$p/exe)" = "$(readlink -f "$DNIVO")" ] && echo "$p"; done | wc -l; }

launch "Interval=0"
wait_state "$win" IsViewable 10
wait_tray_icon 10
xdotool key Escape
wait_state "$win" IsUnMapped 5
other_window 300x200+50+50
LC_ALL=cs_CZ.UTF-8 timeout 20 "$DNIVO" </dev/null >"$WORK/second.log" 2>&1
check_eq "a second start ends with status 0" "$?" 0
check "it brings up the first one's clock window" wait_state "$win" IsViewable 5
check "which takes the focus" gets_focus "$win"
check_eq "one icon" "$(icons)" 1
check_eq "one program" "$(dnivos)" 1
check "the first runs on" alive

# --- killed hard: its lock is no obstacle to the next start
kill -9 "$DNIVO_PID"; wait "$DNIVO_PID" 2>/dev/null
start_dnivo
win=$(dnivo_window)
check "after a hard kill the next start runs" wait_state "$win" IsViewable 10
check "and docks its icon" wait_tray_icon 10
check_eq "one icon after the restart" "$(icons)" 1

# --- another user on the same display: an instance of its own
if [ "$(id -u)" -eq 0 ]; then
  other=$(mktemp -d "$WORK/other.XXXXXX")
  mkdir -m 700 "$other/run" "$other/xdg"
  cp "$DNIVO" "$other/dnivo" # the build folder may be closed to other users
  chown -R 65534:65534 "$other"
  chmod 755 "$WORK"
  setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$other" XDG_RUNTIME_DIR="$other/run" \
    XDG_CONFIG_DIRS="$other/xdg" LC_ALL=cs_CZ.UTF-8 "$other/dnivo" </dev/null >"$WORK/other.log" 2>&1 &
  other_pid=$!
  two_icons() { [ "$(icons)" -ge 2 ]; }
  wait_until 5 "a second icon is docked" two_icons
  check "another user's instance runs beside it" kill -0 "$other_pid"
  check_eq "with an icon of its own" "$(icons)" 2
  kill "$other_pid"; wait "$other_pid" 2>/dev/null
fi
stop_dnivo

second_start() { LC_ALL=cs_CZ.UTF-8 timeout 20 "$DNIVO" </dev/null >>"$WORK/second.log" 2>&1; }
# The second start's answer: it ends with status 0 and the hidden clock window comes up.
answered() {
  [ -n "$win" ] || return 1
  xdotool key Escape
  wait_state "$win" IsUnMapped 5 || return 1
  second_start || return 1
  wait_state "$win" IsViewable 5
}
run_dir=$XDG_RUNTIME_DIR
shown() { [ -n "$win" ] && wait_state "$win" IsViewable 10; }

# --- 60 clients that connect to the instance's socket and say nothing
launch "Interval=0"
wait_state "$win" IsViewable 10
socket="$run_dir/dnivo-${DISPLAY//:/_}.socket"
/usr/bin/python3 -c '
import socket, sys, time
held = []
for _ in range(60):
    s = socket.socket(socket.AF_UNIX)
    s.connect(sys.argv[1])
    held.append(s)
print("connected", flush=True)
time.sleep(40)' "$socket" >"$WORK/silent" 2>&1 &
silent=$!
wait_until 10 "the silent clients are connected" grep -q connected "$WORK/silent"
check "60 silent clients connect" grep -q connected "$WORK/silent"
read -r gap changes < <(/usr/bin/python3 "$here/repaint_gaps.py" "$win" 10)
# Whether it still runs, not how fast: a frozen clock does not change at all.
check "the clock keeps going beside them ($changes changes in 10 s)" test "${changes:-0}" -ge 2
echo "# 60 silent clients: longest gap between repaints ${gap} ms"
check "a real second start still gets its answer" answered
kill "$silent"; wait "$silent" 2>/dev/null
stop_dnivo
socket_gone() { [ ! -e "$socket" ]; }
check "the instance removes its socket as it ends" wait_until 5 "the socket is removed" socket_gone

# --- runtime folders that are not the user's own: another user's (who holds a lock there)
# and one open to all. The program runs, leaves nothing there, and still runs once a session.
cases=(open)
[ "$(id -u)" -eq 0 ] && cases+=(foreign)
for kind in "${cases[@]}"; do
  shared="$WORK/shared-$kind"
  mkdir -m 755 "$shared"
  # The toolkit's own fallback folder lives under TMPDIR: one of the test's.
  export TMPDIR="$WORK/tmp-$kind"
  mkdir -p "$TMPDIR"
  if [ "$kind" = foreign ]; then
    chmod 777 "$shared"
    chown 65534:65534 "$shared"
    setpriv --reuid=65534 --regid=65534 --clear-groups flock --no-fork "$shared/dnivo-${DISPLAY//:/_}.lock" sleep 60 &
    holder=$!
    wait_until 5 "the other user holds the lock" test -e "$shared/dnivo-${DISPLAY//:/_}.lock"
    # and the toolkit's fallback is another user's too: the program makes one in its home
    mkdir -m 700 "$TMPDIR/runtime-$(id -un)"
    chown 65534:65534 "$TMPDIR/runtime-$(id -un)"
  fi
  export XDG_RUNTIME_DIR=$shared
  launch "Interval=0"
  check "$kind runtime folder: the program runs" shown
  check "$kind runtime folder: it puts no socket there" test -z "$(find "$shared" -name '*.socket')"
  [ "$kind" = foreign ] && check "$kind runtime folder: it makes a folder of its own in the home" \
    test -S "$HOME/.cache/dnivo-runtime/dnivo-${DISPLAY//:/_}.socket"
  check "$kind runtime folder: one instance a session still" answered
  check_eq "$kind runtime folder: one program" "$(dnivos)" 1
  check "$kind runtime folder: the log says why" grep -q 'dnivo.instance: runtime folder' "$WORK/dnivo.log"
  stop_dnivo
  [ "$kind" = foreign ] && { kill "$holder"; wait "$holder" 2>/dev/null; }
done
unset TMPDIR

# --- a link planted as the lock file in the user's own runtime folder
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
ln -s "$WORK/victim" "$XDG_RUNTIME_DIR/dnivo-${DISPLAY//:/_}.lock"
launch "Interval=0"
check "a planted link: the program runs" shown
check "the link is not followed" test ! -e "$WORK/victim"
check "the lock is a file of its own" test -f "$XDG_RUNTIME_DIR/dnivo-${DISPLAY//:/_}.lock" -a \
  ! -L "$XDG_RUNTIME_DIR/dnivo-${DISPLAY//:/_}.lock"
check "one instance a session still" answered
check_eq "one program" "$(dnivos)" 1
stop_dnivo
export XDG_RUNTIME_DIR=$run_dir
finish
