#!/usr/bin/env bash
# One instance a session: a second start brings up the first one's clock window and ends;
# a lock left by a killed instance is taken over; another user runs an instance of its own.
source "$(dirname "$0")/lib.sh"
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
check "which takes the focus" test "$(xdotool getactivewindow 2>/dev/null)" = "$win"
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
finish
