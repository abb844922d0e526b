#!/usr/bin/env bash
# The settings dialog of the real program, opened from the tray menu and used like a user.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
desktop_start_tray || exit 1

dialog_window() {
  xdotool search --all --pid "$DNIVO_PID" --name '^Dnivo - nastaven' 2>/dev/null | head -n1
}

# shown FINDER: the window FINDER names is mapped; sets shown_id to it.
shown() { shown_id=$("$1"); [ -n "$shown_id" ] && [ "$(map_state "$shown_id")" = IsViewable ]; }

launch "Ukazokno=7" "Interval=0"
wait_state "$win" IsViewable 10
wait_tray_icon 10
point_at "$(tray_icon)"; sleep 0.2
xdotool click 3
wait_until 3 "the menu is open" popup_menu
xdotool key n
check "Settings opens the dialog" wait_until 3 "the settings dialog is shown" shown dialog_window
dlg=$shown_id
read -r dx dy dw dh < <(geometry "$dlg")
check_eq "its client size" "$dw x $dh" "329 x 389"
check "kept above" grep -q _NET_WM_STATE_ABOVE <<<"$(net_wm_state "$dlg")"
check "not in the task bar" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$(net_wm_state "$dlg")"
import -window root "$WORK/settings.png" && cp "$WORK/settings.png" "$(dirname "$DNIVO")/settings.png"

# "pouze ručičkové (analogové) hodiny": its button lies at (16 + 8, 192 + 0) in the dialog.
xdotool mousemove $((dx + 30)) $((dy + 204)) click 1
sleep 0.2
xdotool key Return
check "OK closes it" wait_closed "$dlg" 3
sleep 0.3
read -r x y w h < <(geometry "$win")
check_eq "the clock window is analog only at once" "$w x $h" "184 x 158"
check_eq "ZobrM stored" "$(sed -n 's/^ZobrM=//p' "$SETTINGS")" "0"
check "the program runs on" alive
stop_dnivo

# --- hover trigger: dialogs chosen by access key, the pointer still on the icon, are the
# active windows; the crossing at the end of the menu's grab is no hover.
lookup_window() { xdotool search --all --pid "$DNIVO_PID" --name '^Datum / ' 2>/dev/null | head -n1; }
menu_key() { # key: opens the tray menu on the icon and chooses by access key
  point_at "$(tray_icon)"; sleep 0.2
  xdotool click 3
  wait_until 3 "the menu is open" popup_menu
  xdotool key "$1"
}
launch "Ukazokno=0" "Interval=0"
wait_state "$win" IsViewable 10
wait_tray_icon 10
menu_key d
shown_id=""
wait_until 3 "the lookup dialog is shown" shown lookup_window
look=$shown_id
sleep 0.5
check "hover: the lookup dialog is active" gets_focus "$look"
menu_key n
shown_id=""
wait_until 3 "the settings dialog is shown" shown dialog_window
dlg=$shown_id
sleep 0.5
check "hover: the settings dialog is active" gets_focus "$dlg"
xdotool key Escape
check "hover: Escape closes the settings dialog" wait_closed "$dlg" 3
check_eq "hover: the clock window stays" "$(map_state "$win")" IsViewable
stop_dnivo
finish
