#!/usr/bin/env bash
# dnivo.exe under Wine: the tray menu's items in their order, the lookup dialog answering a
# date and a name, and the settings dialog: Storno writes nothing, OK writes the five values
# and the clock window takes the new display mode at once.
source "$(dirname "$0")/lib.sh"
need_programs
start_desktop 1024x768
init_prefix

LOOKUP='Datum / jméno'
SETUP='Dnivo - nastavení'
weekdays=(pondělí úterý středa čtvrtek pátek sobota neděle)

# The lookup's two answer lines (the two labels after the text box), joined by "|".
answer() { window_texts Dnivo.Dialog "$LOOKUP" | grep -A2 '^Edit' | tail -n2 | cut -f2 | paste -sd'|'; }
# expect_answer TEXT ANSWER: the text typed into the box (replacing what it held), and the
# answer that must follow.
expect_answer() {
  xdotool key ctrl+a
  xdotool type --delay 50 "$1"
  _answered() { [ "$(answer)" = "$1" ]; }
  wait_until 10 "the answer to '$1'" _answered "$2" || { echo "the answer: '$(answer)'" >&2; return 1; }
}
# The date line of a day: "weekday, d.m.yyyy  (za N dní)", "(před N dny)" or "(dnes)".
date_line() { # yyyy-mm-dd
  local days
  days=$(( ($(date -ud "$1" +%s) - $(date -ud "$(date +%F)" +%s)) / 86400 ))
  printf '%s, %s  ' "${weekdays[$(date -d "$1" +%u) - 1]}" "$(date -d "$1" +%-d.%-m.%Y)"
  if ((days > 0)); then echo "(za $days dní)"; elif ((days < 0)); then echo "(před $((-days)) dny)"; else echo "(dnes)"; fi
}
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# The click trigger: a right click opens the menu alone, and the menu's first item shows the
# clock window.
settings Ukazhned=0 Interval=0 MLeft=1500 MTop=1200 Ukazokno=1
start_dnivo
check "the icon docks into the tray" wait_tray_icon 30
win=$(clock_window)
[ -n "$win" ] || abort "no clock window"

# --- the menu: "Ukázat", a separator, "Datum / jméno", a separator, "Nastavení", "Konec"
# (the last one ends the program: see the tray's test); the arrows pass over separators.
click_icon 3
check "a right click opens the menu" wait_until 10 "the menu is open" popup_menu
menu_keys Down Return
check "its first item shows the clock window" wait_state "$win" IsViewable 10

# --- the lookup dialog: a date and a name
post_tray 517
menu_keys Down Down Return
dlg=$(wait_window '^Datum / ' 10)
check "its second item opens the lookup dialog" test -n "$dlg"
[ -n "$dlg" ] || abort "no lookup dialog"
check "the lookup dialog is topmost" topmost "$dlg"
check "the lookup dialog has the keyboard" wait_until 10 "the dialog has the keyboard" has_keyboard "$dlg"
check_eq "the answer lines before typing" "$(answer)" "---|---"
year=$(date +%Y)
check "a date: 24.12." expect_answer "24.12." "24.12. slaví Adam a Eva, Štědrý den|$(date_line "$year-12-24")"
# Adam's day is the next 24 December, today included.
[ "$(date +%m%d)" -le 1224 ] || year=$((year + 1))
check "a name: Adam" expect_answer "Adam" "Adam a Eva, Štědrý den slaví 24.12.|$(date_line "$year-12-24")"
xdotool key Escape
check "Escape closes the lookup dialog" wait_closed "$dlg" 10

# --- the settings dialog: Storno writes nothing
before=$(stored_settings)
post_tray 517
menu_keys Down Down Down Return
dlg=$(wait_window '^Dnivo - ' 10)
check "its third item opens the settings dialog" test -n "$dlg"
[ -n "$dlg" ] || abort "no settings dialog"
check "the settings dialog is topmost" topmost "$dlg"
check "the settings dialog has the keyboard" wait_until 10 "the dialog has the keyboard" has_keyboard "$dlg"
xdotool key Escape
check "Storno (Escape) closes it" wait_closed "$dlg" 10
check_eq "Storno writes nothing" "$(stored_settings)" "$before"

# --- OK writes the five values and the clock window takes the digital mode at once
post_tray 517
menu_keys Down Down Down Return
dlg=$(wait_window '^Dnivo - ' 10) || abort "no settings dialog"
wait_until 10 "the dialog has the keyboard" has_keyboard "$dlg" || abort "the settings dialog has no keyboard"
# The tab order: trigger, delay (its text selected), start, display mode, language, OK.
xdotool key Tab
xdotool type 7
xdotool key Tab Tab Up Tab Right Return
check "OK closes it" wait_closed "$dlg" 10
check_eq "OK writes the five values" "$(stored_settings | paste -sd' ')" \
  "Interval=7 Jazyk=1 MLeft=1500 MTop=1200 Ukazhned=0 Ukazokno=1 ZobrM=1"
_digital_size() { [ "$(geometry "$win")" = "100 80 272 158" ]; }
check "the clock window takes the digital mode's size at once" wait_until 10 "the window is 272 px wide" _digital_size
stop_dnivo
finish
