#!/usr/bin/env bash
# The icon in the trays of Window Maker style docks: wmsystemtray maps an icon only when the
# icon's XEmbed info asks for it, and wmdocker announces a restart with a MANAGER message that
# names no window. In both the icon shows the day drawn for the size the tray gives, a click
# brings up the clock, and a tray that starts again gets the icon again.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
today=$(date +%-d)
DOCK_PID=""
start_dock() { # command...
  "$@" >"$WORK/dock.log" 2>&1 &
  DOCK_PID=$!
  wait_until_owned
}
wait_until_owned() { local i; for ((i = 0; i < 100; i++)); do [ "$(tray_owner)" != 0 ] && return 0; sleep 0.1; done; return 1; }
stop_dock() { kill "$DOCK_PID" 2>/dev/null; wait "$DOCK_PID" 2>/dev/null; DOCK_PID=""; }

# wmdocker at an icon size of its own: the design drawn for that size fills it.
for dock in "wmsystemtray --non-wmaker" "wmdocker -iconsize 40"; do
  name=${dock%% *}
  start_dock $dock || fail "$name holds the tray"
  launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
  if ! wait_tray_icon 10; then
    fail "$name: the icon is shown"; stop_dnivo; stop_dock; continue
  fi
  ok "$name: the icon is shown"
  icon=$(tray_icon)
  read -r _ _ iw ih < <(geometry "$icon")
  check_eq "$name: the icon shows today's number, drawn for its ${iw}x$ih px" "$(icon_difference "$icon" "$today")" 0
  point_at "$icon"; sleep 0.2
  xdotool click 1
  check "$name: a click shows the clock" wait_state "$win" IsViewable 5
  xdotool key Escape
  stop_dock
  check "$name: no stray icon while the tray is gone" test -z "$(tray_icon)"
  start_dock $dock
  check "$name: the icon is back when the tray starts again" wait_tray_icon 10
  stop_dnivo
  stop_dock
done
finish
