#!/usr/bin/env bash
# Xfce's own panel under xfwm4, with its default panels: the icon docks into its tray, shows
# the day drawn for the size the panel gives, hovering and clicking bring up the clock, a
# right click the menu; a panel that restarts, or starts after the program, gets the icon.
source "$(dirname "$0")/lib.sh"
desktop_start 1024x768 || exit 1
desktop_start_xfce_panel || exit 1
today=$(date +%-d)

launch "Ukazhned=0" "Interval=1"
check "the icon docks" wait_tray_icon 20
icon=$(tray_icon)
read -r _ _ iw ih < <(geometry "$icon")
shows_day() { [ "$(icon_difference "$icon" "$today")" = 0 ]; }
check "the icon shows today's number, drawn for its ${iw}x$ih px" wait_until 5 "the icon shows the day" shows_day
point_at "$icon"
check "hovering shows the clock" wait_state "$win" IsViewable 5
xdotool mousemove 500 300
check "and it hides again" wait_state "$win" IsUnMapped 5
settings "Ukazhned=0" "Ukazokno=1" "Interval=0" # the click trigger; read at every event
point_at "$icon"; sleep 0.2
xdotool click 1
check "a click shows the clock" wait_state "$win" IsViewable 5
xdotool key Escape
wait_closed "$win" 3
point_at "$icon"; sleep 0.2
xdotool click 3
check "a right click opens the menu" wait_until 5 "the menu opens" popup_menu
xdotool key Escape

desktop_stop_panel
desktop_start_xfce_panel || exit 1
check "the icon is back in the restarted panel" wait_tray_icon 20
stop_dnivo

desktop_stop_panel
launch "Ukazhned=0"
desktop_start_xfce_panel || exit 1
check "a panel started after the program gets the icon" wait_tray_icon 20
stop_dnivo
finish
