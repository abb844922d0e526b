#!/usr/bin/env bash
# The icon in the trays of Window Maker style docks: wmsystemtray maps an icon only when the
# icon's XEmbed info asks for it, and wmdocker announces a restart with a MANAGER message that
# names no window. In both the icon shows the day drawn for the size the tray gives, hovering
# and a click bring up the clock, a right click the menu, and a dock that starts after the
# program, or again, gets the icon.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
today=$(date +%-d)
DOCK_PID=""
start_dock() { # command...
  "$@" >"$WORK/dock.log" 2>&1 &
  DOCK_PID=$!
  wait_until 10 "the dock holds the tray selection" _tray_owned
}
stop_dock() { kill "$DOCK_PID" 2>/dev/null; wait "$DOCK_PID" 2>/dev/null; DOCK_PID=""; }
shows_day() { [ "$(icon_difference "$icon" "$today")" = 0 ]; }
no_icon() { ! tray_icon; }

# wmdocker at an icon size of its own: the design drawn for that size fills it.
for dock in "wmsystemtray --non-wmaker" "wmdocker -iconsize 40"; do
  name=${dock%% *}
  launch "Ukazhned=0" "Interval=1"
  start_dock $dock || fail "$name holds the tray"
  if ! wait_tray_icon 10; then
    fail "$name: the icon is shown in a dock started after the program"; stop_dnivo; stop_dock; continue
  fi
  ok "$name: the icon is shown in a dock started after the program"
  icon=$(tray_icon)
  read -r _ _ iw ih < <(geometry "$icon")
  check "$name: the icon shows today's number, drawn for its ${iw}x$ih px" wait_until 5 "the icon shows the day" shows_day
  point_at "$icon"
  check "$name: hovering shows the clock" wait_state "$win" IsViewable 5
  xdotool mousemove 700 500
  wait_state "$win" IsUnMapped 5
  settings "Ukazhned=0" "Ukazokno=1" "Interval=0" # the click trigger; read at every event
  point_at "$icon"; sleep 0.2
  xdotool click 1
  check "$name: a click shows the clock" wait_state "$win" IsViewable 5
  xdotool key Escape
  wait_closed "$win" 3
  point_at "$icon"; sleep 0.2
  xdotool click 3
  check "$name: a right click opens the menu" wait_until 3 "the menu opens" popup_menu
  xdotool key Escape
  stop_dock
  check "$name: no stray icon while the tray is gone" wait_until 5 "the icon is hidden" no_icon
  start_dock $dock
  check "$name: the icon is back when the tray starts again" wait_tray_icon 10
  stop_dnivo
  stop_dock
done
finish
