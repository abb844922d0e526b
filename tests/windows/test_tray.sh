#!/usr/bin/env bash
# dnivo.exe under Wine: the tray icon with today's number, the clock window that a click and a
# hover bring up (topmost, at its stored place, in the width of its display mode), Escape, the
# Run value, a second start, and "Konec".
source "$(dirname "$0")/lib.sh"
need_programs
start_desktop 1024x768
init_prefix
today=$(date +%-d)

# Clicks the clock window (its middle: the dial or the digital part, nothing that acts on a
# click) so that it has the keyboard, then presses Escape. Wine gives a window shown without
# activation the keyboard only when it is clicked.
escape_hides() { # window
  point_at "$1"
  xdotool click 1
  _has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
  wait_until 5 "the clock window has the keyboard" _has_keyboard "$1" || return 1
  xdotool key Escape
  wait_state "$1" IsUnMapped 5
}

# --- the first start: hidden, in the analog mode at its stored place, shown by a click
settings MLeft=1500 MTop=1200 ZobrM=0 Ukazhned=0 Interval=0 Ukazokno=1
start_dnivo
check "the icon docks into the tray" wait_tray_icon 30
check "the icon shows today's number" wait_until 10 "the icon shows $today" icon_shows "$today"
_clock_exists() { [ -n "$(clock_window)" ]; }
wait_until 10 "the clock window exists" _clock_exists || abort "no clock window"
win=$(clock_window)
check "hidden at start" test "$(map_state "$win")" != IsViewable
check_eq "the Run value holds the program's path" "$(reg_value "$RUN_KEY" DNIVO)" "$(windows_path "$DNIVO_EXE")"

# Click trigger: a hover does nothing. The right button's menu, posted after it, is handled
# after it: once the menu is open, the hover has been handled.
post_tray 512
post_tray 517
check "click trigger: the menu opens" wait_until 10 "the menu is open" popup_menu
check "click trigger: a hover does nothing" test "$(map_state "$win")" != IsViewable
menu_keys Escape
_no_menu() { ! popup_menu; }
check "Escape closes the menu" wait_until 5 "the menu is closed" _no_menu

click_icon 1
check "a click on the icon shows the window" wait_state "$win" IsViewable 10
check_eq "at its stored place, analog mode's size" "$(geometry "$win")" "100 80 184 158"
check "topmost" topmost "$win"
check "Escape hides it" escape_hides "$win"

# --- hover trigger (read afresh at every event): shown, the user's work keeps the focus
settings Ukazokno=0
other_program
post_tray 512
check "a hover shows the window" wait_state "$win" IsViewable 10
check "topmost after a hover" topmost "$win"
check "a hover leaves the keyboard with the user's work" test "$(xdotool getwindowfocus)" = "$OTHER"
check "a hover leaves Windows' foreground alone" test "$(foreground_class)" != Dnivo.ToolWindow
kill "$OTHER_PID"; wait "$OTHER_PID" 2>/dev/null; OTHER_PID=""

# --- a second start shows the first's window and ends with 0
check "Escape hides it again" escape_hides "$win"
LANG=$DNIVO_LOCALE LC_ALL=$DNIVO_LOCALE timeout 30 "$WINE" "$DNIVO_EXE" </dev/null >"$WORK/second.log" 2>&1
check_eq "a second start ends with 0" "$?" 0
check "a second start shows the first's window" wait_state "$win" IsViewable 10
check_eq "one program runs" "$(dnivo_processes | wc -l)" 1

# --- hover trigger: a right click shows the window and opens the menu; "Konec" (the menu's
# last item) removes the icon and ends the program
check "Escape hides it once more" escape_hides "$win"
click_icon 3
check "a right click opens the menu" wait_until 10 "the menu is open" popup_menu
check "a right click shows the window too" wait_state "$win" IsViewable 10
menu_keys Up Return
_ended() { [ -z "$(dnivo_processes)" ]; }
check "Konec ends the program" wait_until 10 "the program ends" _ended
wait "$DNIVO_PID" 2>/dev/null
DNIVO_PID=""
_no_icon() { ! tray_icon; }
check "Konec removes the icon" wait_until 5 "the icon is gone" _no_icon

# --- no settings at all: shown at start, centred, both clocks
clear_settings
start_dnivo
check "the icon docks again" wait_tray_icon 30
_clock_shown() { win=$(wait_window '^Dnivo$' 1) && [ -n "$win" ]; }
check "shown at start without settings" wait_until 20 "the clock window is shown" _clock_shown
# (1024 * 15 / 2 - 6345 / 2) / 15 = 300.5, rounded half to even; (768 * 15 / 2 - 2370 / 2) / 15 = 305
check_eq "centred, both clocks' size" "$(geometry "$win")" "300 305 423 158"
check "topmost at start" topmost "$win"
stop_dnivo

# --- across midnight from the 31st to the 1st the icon changes within five seconds
# (only the program's clock is faked; its files keep their real times)
settings Ukazhned=0
NO_FAKE_STAT=1 LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1 FAKETIME='@2026-01-31 23:59:45' \
  start_dnivo
check "the icon docks on the 31st" wait_tray_icon 30
check "before midnight: 31" wait_until 10 "the icon shows 31" icon_shows 31
check "after midnight: 1" wait_until 40 "the icon shows 1" icon_shows 1
stop_dnivo
finish
