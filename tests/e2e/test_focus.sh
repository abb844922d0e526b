#!/usr/bin/env bash
# Who has the keyboard, under openbox with trayer and under xfwm4 with xfce4-panel (xfwm4
# focuses a window mapped with a recent user time, and any window that asks to be raised):
# a hover over the tray icon shows the clock window and leaves the focus where it was, also
# while the clock is up and right after the user typed into the lookup dialog; the user's
# own click on the icon does take it.
source "$(dirname "$0")/lib.sh"

# The window _NET_ACTIVE_WINDOW names, in decimal as xdotool gives ids (xfwm4 adds a
# second value).
active_window() { echo $(( $(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//') )); }
is_active() { [ "$(active_window)" = "$1" ]; }

# keeps_focus WINDOW TENTHS: the window stays the active one all that time.
keeps_focus() {
  local i
  for ((i = 0; i < $2; i++)); do
    is_active "$1" || return 1
    sleep 0.1
  done
}

# The pointer passes over the icon: two real moves inside it.
hover_icon() {
  local x y w h
  read -r x y w h < <(geometry "$icon")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.05
  xdotool mousemove $((x + w / 2 + 2)) $((y + h / 2 + 1))
}

away() { xdotool mousemove 700 900; }

dialog_window() { xdotool search --all --pid "$DNIVO_PID" --name '^Datum / ' 2>/dev/null | head -n1; }

for wm in openbox xfwm4; do
  desktop_start 1280x1024 || abort "no desktop"
  if [ "$wm" = xfwm4 ]; then
    desktop_start_xfce_panel || abort "no xfce4-panel"
  else
    desktop_start_tray || abort "no trayer"
  fi

  # Hidden at start, hover trigger; another program has the focus.
  launch "Ukazhned=0" "Interval=1"
  wait_tray_icon 10 || abort "$wm: the icon did not dock"
  icon=$(tray_icon)
  away
  other_window 400x200+100+500
  check "$wm: the other window has the focus" wait_until 5 "the other window is active" is_active "$OTHER"
  for try in 1 2 3; do
    hover_icon
    check "$wm, hover $try: the clock comes up" wait_state "$win" IsViewable 5
    hover_icon # and again while it is up
    check "$wm, hover $try: the other window keeps the focus" keeps_focus "$OTHER" 15
    away
    check "$wm, hover $try: the clock hides after the delay" wait_state "$win" IsUnMapped 5
  done

  # Typing in the lookup dialog, then at once over the icon: the keys stay in the dialog.
  hover_icon
  sleep 0.2
  xdotool click 3
  wait_until 5 "the menu is open" popup_menu || abort "$wm: no menu"
  xdotool key d
  wait_until 5 "the lookup dialog exists" dialog_window || abort "$wm: no lookup dialog"
  dlg=$(dialog_window)
  check "$wm: the lookup dialog has the focus" wait_until 5 "the dialog is active" is_active "$dlg"
  xdotool type --delay 40 "ad"
  hover_icon
  check "$wm: after typing, a hover leaves the focus in the dialog" keeps_focus "$dlg" 15

  # The user's own click on the icon takes it.
  read -r x y w h < <(geometry "$icon")
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  check "$wm: a click on the icon gives the clock the focus" wait_until 5 "the clock is active" is_active "$win"

  kill "$OTHER_PID" 2>/dev/null; wait "$OTHER_PID" 2>/dev/null
  OTHER_PID=""
  stop_dnivo
  desktop_stop
done

finish
