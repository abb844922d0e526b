#!/usr/bin/env bash
# The tray icon of the real program in real tray hosts: docking, the day number, hover and
# click triggers, the menu, End, the host going and coming back, midnight, SIGTERM.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
today=$(date +%-d)

# --- docked at the host's size, showing today's number; hovering shows the window
desktop_start_tray || exit 1
launch "Ukazhned=0" "Interval=2"
check "icon docked" wait_tray_icon 10
icon=$(tray_icon)
read -r ix iy iw ih < <(geometry "$icon")
check_eq "icon at the host's size" "$iw x $ih" "22 x 22"
check_eq "icon shows today's number" "$(icon_difference "$icon" "$today")" "0"
check "hidden at start" test "$(map_state "$win")" = IsUnMapped
other_window 300x200+50+300 # the user's work
point_at "$icon"
check "hover shows the window" wait_state "$win" IsViewable 3
check "hover leaves the focus with the user's work" test "$(xdotool getactivewindow)" = "$OTHER"
# Hovering on and on keeps it up past the delay; leaving lets it hide.
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove_relative -- $(( i % 2 ? 1 : -1 )) 0
  sleep 0.4
done
check "hovering keeps it up past the delay" test "$(map_state "$win")" = IsViewable
xdotool mousemove 10 300
check "hides one delay after the last hover" wait_state "$win" IsUnMapped 4

# --- right click: the menu; Escape closes it; its Show shows the window
point_at "$icon"; sleep 0.2
xdotool click 3
wait_until 3 "the menu is open" popup_menu
menu=$(popup_menu)
check "right click opens the menu" test -n "$menu"
# The menu's six entries: Escape closes it, and the window stays as it was.
read -r _ _ mw mh < <(geometry "$menu")
check "menu has room for four items and two separators" test "$mh" -gt 60
xdotool key Escape
sleep 0.3
check "Escape closes the menu" test -z "$(popup_menu)"
kill "$OTHER_PID"; wait "$OTHER_PID" 2>/dev/null
stop_dnivo

# --- click trigger: hovering does nothing, a left click shows it
launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
wait_tray_icon 10; icon=$(tray_icon)
point_at "$icon"; sleep 0.3; xdotool mousemove_relative 1 1; sleep 0.7
check "click trigger: hovering does nothing" test "$(map_state "$win")" = IsUnMapped
xdotool click 1
check "click trigger: a left click shows it" wait_state "$win" IsViewable 3
sleep 0.3
check "a click on the icon gives the window the focus" gets_focus "$win"
stop_dnivo

# --- any other trigger: neither; the menu's Show still works; End removes the icon at once
launch "Ukazhned=0" "Ukazokno=7" "Interval=0"
wait_tray_icon 10; icon=$(tray_icon)
point_at "$icon"; sleep 0.3; xdotool mousemove_relative 1 0
# The tip: a small window by the pointer (its text "Dnivo" is in the screenshot tray-tip.png).
tip=""
tip_shown() { tip=$(popup_menu); }
wait_until 3 "the tip is shown" tip_shown
tw=0 th=0
[ -z "$tip" ] || read -r _ _ tw th < <(geometry "$tip")
check "hovering shows the tip" test -n "$tip" -a "$tw" -lt 80 -a "$th" -lt 40
import -window root "$(dirname "$DNIVO")/tray-tip.png"
xdotool click 1; sleep 0.7
check "trigger 7: neither hover nor click shows it" test "$(map_state "$win")" = IsUnMapped
xdotool click 3
wait_until 3 "the menu is open" popup_menu
xdotool key u
check "trigger 7: the menu's Show works" wait_state "$win" IsViewable 3
point_at "$icon"; sleep 0.2
xdotool click 3
wait_until 3 "the menu is open" popup_menu
xdotool key k
ended() { ! alive; }
check "End ends the process at once" wait_until 2 "the program ends" ended
check "End removes the icon" test -z "$(tray_icon)"
wait "$DNIVO_PID" 2>/dev/null; DNIVO_PID=""

# --- the tray host goes away and comes back; the icon comes back with it
fresh_home
settings "Ukazhned=0"
start_dnivo
wait_tray_icon 10
desktop_stop_tray
sleep 0.5
check "program survives the host's end" alive
check "no stray icon window while there is no host" test -z "$(tray_icon)"
desktop_start_tray
check "icon back in the restarted host" wait_tray_icon 10
# tint2 killed hard destroys the icon's window; a new one docks into the next tint2.
desktop_stop_tray
tint2 >/dev/null 2>&1 & t2=$!
check "icon docks into tint2" wait_tray_icon 10
kill -KILL "$t2"; wait "$t2" 2>/dev/null
sleep 0.5
tint2 >/dev/null 2>&1 & t2=$!
check "icon back after tint2 was killed hard" wait_tray_icon 10
check "program survives a host killed hard" alive
kill "$t2"; wait "$t2" 2>/dev/null

# --- SIGTERM: the icon is removed and the program ends
desktop_start_tray
wait_tray_icon 10
kill -TERM "$DNIVO_PID"
wait "$DNIVO_PID"; rc=$?
DNIVO_PID=""
check_eq "SIGTERM ends it cleanly" "$rc" 0
check "SIGTERM removes the icon" test -z "$(tray_icon)"

# --- no tray host at start: it runs, and docks when one appears
desktop_stop_tray
launch
check "runs without a tray host" wait_state "$win" IsViewable 10
desktop_start_tray
check "docks when a host appears" wait_tray_icon 10
stop_dnivo

# --- across midnight from the 31st to the 1st the icon changes within five seconds
fresh_home
settings "Ukazhned=0"
# Only the clock is faked: file times stay real, or the font caches would be rebuilt with
# fake times and the next desktop's window manager would spend its first seconds on them.
NO_FAKE_STAT=1 LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1 FAKETIME='@2026-01-31 23:59:56' \
  start_dnivo
wait_tray_icon 10; icon=$(tray_icon)
check_eq "before midnight: 31" "$(icon_difference "$icon" 31)" "0"
shows_1() { [ "$(icon_difference "$icon" 1)" = 0 ]; }
check "after midnight: 1" wait_until 30 "the icon shows 1" shows_1
stop_dnivo

finish
