#!/usr/bin/env bash
# The lookup dialog of the real program, opened from the tray menu and typed into.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
desktop_start_tray || exit 1

dialog_window() {
  xdotool search --all --pid "$DNIVO_PID" --name '^Datum / ' 2>/dev/null | head -n1
}

open_from_menu() {
  point_at "$(tray_icon)"; sleep 0.2
  xdotool click 3
  wait_until 3 "the menu is open" popup_menu
  xdotool key d
  wait_until 3 "the lookup dialog is shown" dialog_shown
}
dialog_shown() { local d; d=$(dialog_window); [ -n "$d" ] && [ "$(map_state "$d")" = IsViewable ]; }

fresh_home
settings "Ukazhned=0" "Ukazokno=7"
start_dnivo
wait_tray_icon 10
check "Date / name opens the dialog" open_from_menu
dlg=$(dialog_window)
read -r x y w h < <(geometry "$dlg")
check_eq "its size" "$w x $h" "329 x 155"
# The window manager frames and places the dialog some time after the map.
framed_and_centred() {
  read -r fx fy fw fh < <(frame_geometry "$dlg")
  [ "$fh" -gt "$h" ] && [ "$(( (2 * fx + fw - 800) / 2 )) $(( (2 * fy + fh - 600) / 2 ))" = "0 0" ]
}
wait_until 5 "the dialog is framed and centred" framed_and_centred || true
read -r fx fy fw fh < <(frame_geometry "$dlg")
check "it has a frame" test "$fh" -gt "$h"
check_eq "centred with its frame" "$(( (2 * fx + fw - 800) / 2 )) $(( (2 * fy + fh - 600) / 2 ))" "0 0"
check "it has the focus" gets_focus "$dlg"
check "kept above" grep -q _NET_WM_STATE_ABOVE <<<"$(net_wm_state "$dlg")"
check "not in the task bar" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$(net_wm_state "$dlg")"
xdotool type --delay 60 "Adam"
sleep 0.5
import -window root "$WORK/lookup.png"
cp "$WORK/lookup.png" "$(dirname "$DNIVO")/lookup.png"

# Choosing it again brings up the same dialog, text and all.
open_from_menu
check_eq "one dialog at a time" "$(xdotool search --all --pid "$DNIVO_PID" --name '^Datum / ' | wc -l)" 1
xdotool key Escape
check "Escape closes it" wait_closed "$dlg" 3
check "the program runs on" alive

# Reopened, it starts empty; Enter closes it.
open_from_menu
dlg=$(dialog_window)
check "reopened with the focus" gets_focus "$dlg"
xdotool type --delay 60 "24.12."
xdotool key Return
check "Enter closes it" wait_closed "$dlg" 3
stop_dnivo
finish
